#include "window/detail/SdlAudioOutput.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine::detail
{

namespace
{
bool HasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Which audio driver SDL should use: "" for its own choice, nullopt when nothing can play.
// Probing a sound server that is not there, or ALSA without a sound card, makes the libraries
// below SDL print errors, so they are only tried when they can answer.
std::optional<std::string> ChooseDriver()
{
    if (HasEnvironment("SDL_AUDIODRIVER") || HasEnvironment("PULSE_SERVER"))
    {
        return std::string(); // the user's choice
    }
    std::error_code error;
    if (HasEnvironment("XDG_RUNTIME_DIR"))
    {
        const std::filesystem::path runtime = std::getenv("XDG_RUNTIME_DIR");
        if (std::filesystem::exists(runtime / "pulse" / "native", error) ||
            std::filesystem::exists(runtime / "pipewire-0", error))
        {
            return std::string();
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
    {
        if (entry.path().filename().string().starts_with("pcm"))
        {
            return std::string("alsa");
        }
    }
    return std::nullopt;
}

// One plain line on standard error, shown with or without the engine log: the person at the
// machine learns why there is no sound, and nothing more.
void RunSilent(const std::string& reason)
{
    std::fprintf(stderr, "audio: %s, running silent\n", reason.c_str());
}
} // namespace

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    const auto driver = ChooseDriver();
    if (!driver)
    {
        RunSilent("no sound card or sound server");
        return nullptr;
    }
    if (!driver->empty())
    {
        Sdl().SDL_SetHint(SDL_HINT_AUDIODRIVER, driver->c_str());
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        RunSilent(fmt::format("no sound output ({})", Sdl().SDL_GetError()));
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0)
    {
        RunSilent(fmt::format("no sound output ({})", Sdl().SDL_GetError()));
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Sdl().SDL_PauseAudioDevice(device, 0);
    return std::shared_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput()
{
    Sdl().SDL_CloseAudioDevice(_device);
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Write(std::span<const float> stereoFrames)
{
    const auto bytes = stereoFrames.size_bytes();
    const auto limit = static_cast<std::size_t>(MaxQueuedSeconds * Rate) * 2 * sizeof(float);
    if (Sdl().SDL_GetQueuedAudioSize(_device) + bytes > limit)
    {
        return;
    }
    Sdl().SDL_QueueAudio(_device, stereoFrames.data(), static_cast<Uint32>(bytes));
}

} // namespace Engine::detail
