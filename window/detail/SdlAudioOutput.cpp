#include "window/detail/SdlAudioOutput.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>

namespace Engine::detail
{

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(fmt::format("SdlAudioOutput: no audio: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0)
    {
        Log::Warning(fmt::format("SdlAudioOutput: no audio device: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::shared_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput()
{
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Write(std::span<const float> stereoFrames)
{
    const auto bytes = stereoFrames.size_bytes();
    const auto limit = static_cast<std::size_t>(MaxQueuedSeconds * Rate) * 2 * sizeof(float);
    if (SDL_GetQueuedAudioSize(_device) + bytes > limit)
    {
        return;
    }
    SDL_QueueAudio(_device, stereoFrames.data(), static_cast<Uint32>(bytes));
}

} // namespace Engine::detail
