// tessel play: the game itself, from the splash screen on, against the servers of the settings.
// In a window it is played with the mouse until the window closes; a script (or, without a
// display, the built-in demo) plays it instead, pressing buttons and dragging across the board
// as a player would, and writes the screenshots it asks for.

#include "CommandContext.h"

#include "game/Play/EventSystemPlayInput.h"
#include "game/Play/PlayBoardSnapshot.h"
#include "game/Play/PlayScriptRunner.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneNames.h"
#include "game/Start/TesselApplicationStarter.h"
#include "services/ActionLog/ActionLogService.h"
#include "services/Report/ProblemReport.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Device/Screen.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Random.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"
#include "window/OffscreenRenderer.h"
#include "window/WindowBackend.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace Tessel::Cli
{

namespace
{
// 1 << 20 is 1,048,576 bytes. ReadScript refuses only sizes above it, so a file of exactly that
// size is still read.
constexpr std::uintmax_t MaxScriptBytes = 1 << 20;
// Frames the program waits at the end for action logs still on their way.
constexpr int ReportFrames = 600;
// With 600 frames of 1/60 s, the wait at the end covers at most ten seconds of game time.
constexpr float ReportFrameSeconds = 1.0f / 60;

// Title, first-start prompts, the download, stage 1 started from its pre-stage popup and played
// by the bot, its result, the map.
constexpr const char* DemoScript = R"([
  {"waitScene": "OutGame_Title"},
  {"waitFor": "StartButton"},
  {"screenshot": "title"},
  {"click": "StartButton"},
  {"waitScene": "OutGame_Map", "answering": ["AgreeButton", "MessageOkButton"], "timeoutSeconds": 300},
  {"waitFrames": 20},
  {"screenshot": "map"},
  {"click": "MapStageButton1"},
  {"click": "PreStageStartButton"},
  {"waitScene": "InGame"},
  {"waitFrames": 60},
  {"screenshot": "stage"},
  {"playStage": 60, "timeoutSeconds": 600},
  {"waitFor": "ResultBackButton"},
  {"waitFrames": 30},
  {"screenshot": "result"},
  {"click": "ResultBackButton"},
  {"waitScene": "OutGame_Map"},
  {"waitFrames": 20},
  {"screenshot": "map-after"}
])";

// Filled by the option parser before Play reads it. An empty optional means the option was not
// given, and Play then picks the default itself.
struct PlayOptions
{
    bool headless = false;
    bool demo = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshotDir;
    // When empty, Play draws a seed. The seed in use is part of the printed result, so passing it
    // back with --seed repeats the same draws.
    std::optional<std::uint32_t> seed;
    // At 0.45 the 1080x1920 screen becomes a window of 486x864.
    float windowScale = 0.45f;
};

// A person's mouse and keyboard: the events go through the window's own queue.
class WindowPlayInput final : public IPlayInput
{
public:
    // Keeps only a reference, so the window must outlive this object. Play declares the window
    // before the input, which destroys them in the right order.
    explicit WindowPlayInput(Engine::WindowBackend& window) : _window(window) {}
    void PointerDown(Engine::Vector2 position) override
    {
        _window.PushMouse(Engine::WindowBackend::MouseAction::Press, position);
    }
    void PointerMove(Engine::Vector2 position) override
    {
        _window.PushMouse(Engine::WindowBackend::MouseAction::Move, position);
    }
    void PointerUp(Engine::Vector2 position) override
    {
        _window.PushMouse(Engine::WindowBackend::MouseAction::Release, position);
    }
    void TypeText(const std::string& utf8) override { _window.PushText(utf8); }

private:
    Engine::WindowBackend& _window;
};

// Keeps the last errors of the run (to explain a failed script) and passes every entry on to
// the logger installed before (--log).
class RecentErrorLog final : public Engine::ILogger, public std::enable_shared_from_this<RecentErrorLog>
{
public:
    // Upper bound of errors, which keeps the message of a failed script short however many errors
    // a run logs.
    static constexpr std::size_t Kept = 10;

    // shared_from_this needs an object already owned by a shared_ptr, hence the make_shared in
    // Play. The logger that was active until now is returned and becomes the next in the chain.
    void Install() { _next = Engine::Log::SetLogger(shared_from_this()); }
    // Puts the earlier logger back. Call it only after Install, since before that _next is null
    // and the process would lose its logger.
    void Uninstall() { Engine::Log::SetLogger(_next); }

    void Write(Engine::LogType type, std::string_view message) override
    {
        // Warnings and plain entries are not kept, nor are errors without text, which would
        // explain nothing.
        if ((type == Engine::LogType::Error || type == Engine::LogType::Exception) && !message.empty())
        {
            // The list is full at ten, so the oldest goes first: the eleventh error pushes out the
            // first, and the order stays oldest to newest.
            if (errors.size() == Kept)
            {
                errors.erase(errors.begin());
            }
            errors.emplace_back(message);
        }
        // Entries that were not kept go on as well. Without an earlier logger there is nobody to
        // pass them to.
        if (_next)
        {
            _next->Write(type, message);
        }
    }

    std::vector<std::string> errors;

private:
    std::shared_ptr<Engine::ILogger> _next;
};

// An unreadable file, an oversized one and a script that does not parse all end as a CommandError
// with code 1 that names the file.
PlayScript ReadScript(const std::filesystem::path& file)
{
    // The error_code form of file_size does not throw, so a missing file gets the command's own
    // message instead of a filesystem exception.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
    {
        throw CommandError(1, fmt::format("play: cannot read the script {}", file.string()));
    }
    // Checked before the file is opened, so an oversized one is never loaded into memory.
    if (size > MaxScriptBytes)
    {
        throw CommandError(1, fmt::format("play: the script {} is larger than 1 MB", file.string()));
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try
    {
        return PlayScript::Parse(text.str());
    }
    catch (const PlayScriptError& e)
    {
        throw CommandError(1, fmt::format("play: {}: {}", file.string(), e.what()));
    }
}

// The description and the time are always present. The other members appear only when they have
// something to say, so a reader must treat a missing "failure" as success.
nlohmann::ordered_json ReportJson(const PlayScriptRunner::StepReport& report)
{
    nlohmann::ordered_json json{{"step", report.description}, {"seconds", report.seconds}};
    if (!report.pressed.empty())
    {
        json["pressed"] = report.pressed;
    }
    if (report.moves > 0)
    {
        json["moves"] = report.moves;
    }
    if (!report.failure.empty())
    {
        json["failure"] = report.failure;
    }
    return json;
}

// Sets up the log, the loop and the input, runs the game until the script or the player ends it,
// then prints one result. Returns 0 for a passed script or a closed interactive game, 1 when the
// window was closed before the script ended, and 3 when the script failed.
int Play(const CommandContext& context, const PlayOptions& options)
{
    const bool windowed = !options.headless && Engine::WindowBackend::IsDisplayAvailable();
    // Stays empty only for a person playing in a window: without a window a script is always
    // chosen, since nobody could press anything.
    std::optional<PlayScript> script;
    if (options.script)
    {
        script = ReadScript(*options.script);
    }
    else if (options.demo || !windowed)
    {
        script = PlayScript::Parse(DemoScript);
        if (!windowed)
        {
            std::cerr << "play: no display; playing the built-in demo headless\n";
        }
    }
    const auto screenshotDir =
        options.screenshotDir ? *options.screenshotDir : Engine::Paths::PersistentDataPath() / "screenshots";
    // Done before the game starts, so a folder that cannot be created stops the command early.
    // Interactive play writes no screenshots and creates no folder.
    if (script)
    {
        std::filesystem::create_directories(screenshotDir);
    }
    // One seed feeds both the game's random draws and the script runner's, so a single number is
    // enough to repeat a run.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Engine::Random::InitState(seed);

    auto log = std::make_shared<RecentErrorLog>();
    log->Install();
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    nlohmann::ordered_json screenshots = nlohmann::ordered_json::array();
    std::string failure;
    // Without a script there is nothing left to finish, so closing the window counts as a pass.
    bool isFinished = !script;
    {
        // The inner block ends the runner, input, window and loop, in that order, while the error
        // log is still installed, so errors logged during their teardown are kept too.
        Engine::FrameLoop loop;
        Engine::Screen::SetResolution(1080, 1920);
        GameScenes::Register();
        std::unique_ptr<Engine::WindowBackend> window;
        std::unique_ptr<IPlayInput> input;
        if (windowed)
        {
            window = std::make_unique<Engine::WindowBackend>("Tessel", options.windowScale);
            // Kept frames serve the screenshots of a script. Where LastFrame gives nothing, the
            // picture is drawn off-screen instead.
            window->KeepFrames(script.has_value());
            input = std::make_unique<WindowPlayInput>(*window);
        }
        else
        {
            input = std::make_unique<EventSystemPlayInput>();
        }
        auto screenshot = [&](const std::string& name)
        {
            auto picture =
                window && window->LastFrame() ? window->LastFrame() : Engine::OffscreenRenderer::Render();
            const auto file = screenshotDir / (name + ".png");
            Engine::WritePngFile(*picture, file);
            nlohmann::ordered_json shot{{"name", name},
                                        {"file", file.string()},
                                        {"width", picture->Width()},
                                        {"height", picture->Height()}};
            // The board is described for the same width and height as the picture, so the two
            // files match. A screenshot named "stage" gives stage.png and, if there is a board,
            // stage.board.json.
            if (auto board = PlayBoardSnapshot::Take(picture->Width(), picture->Height()))
            {
                const auto boardFile = screenshotDir / (name + ".board.json");
                std::ofstream(boardFile) << board->dump(1);
                shot["board"] = boardFile.string();
            }
            screenshots.push_back(shot);
            // Progress lines would get mixed into the JSON result, so they are left out when that
            // is asked for.
            if (!context.json)
            {
                std::cout << fmt::format("  screenshot {}\n", file.string()) << std::flush;
            }
        };
        // Problem reports carry the picture on screen.
        ProblemReportSender::SetScreenCapture(
            [&]
            {
                auto picture =
                    window && window->LastFrame() ? window->LastFrame() : Engine::OffscreenRenderer::Render();
                return picture->EncodePng();
            });
        std::unique_ptr<PlayScriptRunner> runner;
        if (script)
        {
            // Moving out of *script leaves the optional itself engaged, so the later test of
            // script still tells a scripted run from an interactive one.
            runner = std::make_unique<PlayScriptRunner>(std::move(*script), *input, screenshot, seed);
            runner->OnStepEnded(
                [&](const PlayScriptRunner::StepReport& report)
                {
                    // Added before printing, so steps.size() is the number of this step, counted
                    // from 1.
                    steps.push_back(ReportJson(report));
                    if (!context.json)
                    {
                        std::cout << fmt::format(
                                         "{:>3}. {} — {} in {:.1f} s{}\n", steps.size(), report.description,
                                         report.failure.empty() ? "done" : "FAILED: " + report.failure,
                                         report.seconds,
                                         report.pressed.empty()
                                             ? std::string()
                                             : fmt::format(" (pressed {})", fmt::join(report.pressed, ", ")))
                                  << std::flush;
                    }
                });
        }
        Engine::SceneManager::LoadSceneAsync(SceneNames::Splash, Engine::LoadSceneMode::Single);
        Engine::RealTimeDriver(loop).Run(
            [&]
            {
                // True means carry on. With no runner this never ends the loop, and only closing
                // the window does.
                if (!runner)
                {
                    return true;
                }
                // One call for each frame. The frame in which the script finishes or fails is the
                // last one the driver runs.
                runner->Step();
                return !runner->IsFinished();
            });
        if (runner)
        {
            // Read here because the runner ends with this block. If the window was closed first,
            // IsFinished is still false and the result says so.
            isFinished = runner->IsFinished();
            failure = runner->FailureMessage();
        }
        // Frames run by hand: a closed window has asked the loop to quit, which a driver obeys.
        for (int frame = 0; frame < ReportFrames && ActionLogService::PendingCount() > 0; ++frame)
        {
            loop.RunFrame(ReportFrameSeconds);
            loop.IdleWait(ReportFrameSeconds);
        }
        // The capture refers to the local window, so it must be taken away before the window is
        // destroyed.
        ProblemReportSender::SetScreenCapture({});
        TesselApplicationStarter::Shutdown();
    }
    log->Uninstall();

    std::string text = "play: the game was closed";
    // A closed window is named before any failure. The last errors are shown only for a failed
    // script, as a passing one may log errors too.
    if (script)
    {
        if (!isFinished)
        {
            text = "play: the window was closed before the script ended";
        }
        else if (failure.empty())
        {
            text = fmt::format("play: the script passed; screenshots are in {}", screenshotDir.string());
        }
        else if (log->errors.empty())
        {
            text = fmt::format("play: {}", failure);
        }
        else
        {
            text = fmt::format("play: {}\n  last errors:\n    {}", failure, fmt::join(log->errors, "\n    "));
        }
    }
    // Printed before the exit code is chosen, so failed and unfinished runs also deliver their
    // steps, screenshots and errors.
    context.Print({{"windowed", windowed},
                   {"seed", seed},
                   {"steps", steps},
                   {"screenshots", screenshots},
                   {"passed", isFinished && failure.empty()},
                   {"failure", failure},
                   {"errors", log->errors}},
                  text);
    if (!isFinished)
    {
        return 1;
    }
    if (!failure.empty())
    {
        return 3;
    }
    return 0;
}

void AddPlayCommand(CLI::App& app, CommandContext& context)
{
    // Shared with the callback below, because the parser writes into it and the command reads it
    // after this function has returned.
    auto options = std::make_shared<PlayOptions>();
    auto* play = app.add_subcommand(
        "play", "Play the game in a window, or a script of it (headless without a display)");
    play->add_flag("--headless", options->headless, "Draw off-screen even when a display is available");
    auto* script = play->add_option("--script", options->script,
                                    "Play this script (a JSON list of steps) instead of a person")
                       ->check(CLI::ExistingFile);
    play->add_flag(
            "--demo", options->demo,
            "Play the built-in demo (title, download, stage 1, its result); the default without a display")
        ->excludes(script);
    play->add_option("--screenshot-dir", options->screenshotDir,
                     "Where the script's screenshots go (default: the data folder's screenshots/)");
    play->add_option("--seed", options->seed, "Seed of the game's and the script bot's random draws");
    // The range allows windows from 108x192 up to 2160x3840.
    play->add_option("--window-scale", options->windowScale, "Window size as a fraction of 1080x1920")
        ->check(CLI::Range(0.1, 2.0));
    // Parsing only stores what to run; the game starts when context.run is called. The context is
    // held by reference and must live until then.
    play->callback([&context, options]
                   { context.run = [&context, options] { return Play(context, *options); }; });
}
} // namespace

// Constructed during static initialisation, which registers the command without a call from
// elsewhere.
static const Tessel::Cli::CommandRegistration registration{"play", &AddPlayCommand};

} // namespace Tessel::Cli
