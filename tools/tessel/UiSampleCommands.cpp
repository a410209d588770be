// tessel ui-sample: the shared utilities' sample (a list and a grid, a dropdown, two stacked
// popups, a touch pad naming gestures, a cross-fading mixer and the consent popups) in a
// window; with --screenshot it writes a PNG of it, drawn off-screen when there is no display.

#include "CommandContext.h"

#include "shared/Sample/UiSample.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Device/Screen.h"
#include "engine/Scenes/SceneManager.h"
#include "window/OffscreenRenderer.h"
#include "window/WindowBackend.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace Tessel::Cli
{

namespace
{
// Applies when --screenshot is given without --frames, so that the run ends by itself and a
// picture can be taken.
constexpr int ScreenshotFrames = 90;

struct UiSampleOptions
{
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> frames;
    std::string size = "1080x1920";
    float windowScale = 0.4f;
    bool headless = false;
};

std::pair<int, int> ParseSize(const std::string& text)
{
    // The whole text must match, with a lower-case x and no spaces. Five digits at most keep
    // std::stoi far from overflow: 99999x20 still parses and is then refused by the range check
    // below. Both errors use exit code 2.
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
    {
        throw CommandError(2, "ui-sample: --size must be WIDTHxHEIGHT, e.g. 1080x1920");
    }
    const int width = std::stoi(match[1]);
    const int height = std::stoi(match[2]);
    if (width < 16 || height < 16 || width > 8192 || height > 8192)
    {
        throw CommandError(2, "ui-sample: --size must be between 16 and 8192 pixels on each side");
    }
    return {width, height};
}

int RunUiSample(const CommandContext& context, const UiSampleOptions& options)
{
    // The size is checked before any engine state is touched, so a bad value leaves nothing to
    // undo.
    const auto [width, height] = ParseSize(options.size);
    Engine::FrameLoop loop;
    Engine::Screen::SetResolution(width, height);
    Shared::Sample::UiSample::Register();
    Engine::SceneManager::LoadSceneAsync(Shared::Sample::UiSample::SceneName);

    // With --headless the display is not even asked for. A run without a window is allowed only if
    // it produces a picture, so --headless --frames 10 alone ends with the error below.
    const bool windowed = !options.headless && Engine::WindowBackend::IsDisplayAvailable();
    if (!windowed && !options.screenshot)
    {
        throw CommandError(1,
                           "ui-sample: no display to open a window on; --screenshot FILE draws without one");
    }
    std::unique_ptr<Engine::WindowBackend> window;
    if (windowed)
    {
        window = std::make_unique<Engine::WindowBackend>("Tessel UI sample", options.windowScale);
        // Frames are kept only when a screenshot will need the last one, and this must be set
        // before the frames run.
        window->KeepFrames(options.screenshot.has_value());
    }
    // An explicit --frames wins, then the screenshot default; 0 stands for no limit. So
    // --screenshot with --frames 30 runs 30 frames, --screenshot alone 90, and neither of them
    // goes to the real-time driver until that returns. The option's range starts at 1, so a user
    // cannot pass the 0.
    const auto frames = options.frames ? *options.frames : (options.screenshot ? ScreenshotFrames : 0);
    if (frames > 0)
    {
        loop.RunFrames(frames);
    }
    else
    {
        Engine::RealTimeDriver(loop).Run();
    }

    nlohmann::ordered_json document{{"frames", Engine::Time::FrameCount()}, {"window", windowed}};
    std::string text = fmt::format("ran {} frames {}\n", Engine::Time::FrameCount(),
                                   windowed ? "in a window" : "off-screen");
    if (options.screenshot)
    {
        // Prefers what the window last showed. Without a window, or when it has no kept frame, the
        // scene is rendered off-screen, so the picture is made either way.
        auto picture =
            window && window->LastFrame() ? window->LastFrame() : Engine::OffscreenRenderer::Render();
        Engine::WritePngFile(*picture, *options.screenshot);
        document["screenshot"] = options.screenshot->string();
        document["width"] = picture->Width();
        document["height"] = picture->Height();
        text += fmt::format("screenshot {} ({}x{})\n", options.screenshot->string(), picture->Width(),
                            picture->Height());
    }
    // The window is destroyed before the sample shuts down, and both go while the frame loop still
    // exists. The output below uses only values collected earlier.
    window.reset();
    Shared::Sample::UiSample::Shutdown();
    context.Print(document, text);
    return 0;
}

void AddUiSampleCommands(CLI::App& app, CommandContext& context)
{
    auto options = std::make_shared<UiSampleOptions>();
    auto* command = app.add_subcommand("ui-sample", "Show the shared UI utilities' sample in a window");
    command->add_option("--screenshot", options->screenshot, "Write a PNG of the sample (no display needed)");
    command->add_option("--frames", options->frames, "Run this many frames, then stop")
        ->check(CLI::Range(1, 100000));
    command->add_option("--size", options->size, "Screen size in pixels, WIDTHxHEIGHT (default 1080x1920)");
    command
        ->add_option("--window-scale", options->windowScale, "Window size as a fraction of the screen size")
        ->check(CLI::Range(0.05, 4.0));
    command->add_flag("--headless", options->headless, "Draw off-screen even when a display is available");
    // Only stores the run for main; the shared pointer keeps the options alive until then.
    command->callback([&context, options]
                      { context.run = [&context, options] { return RunUiSample(context, *options); }; });
}
} // namespace

static const Tessel::Cli::CommandRegistration registration{"ui-sample", &AddUiSampleCommands};

} // namespace Tessel::Cli
