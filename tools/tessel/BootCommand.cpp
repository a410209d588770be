// tessel boot: runs the game's real start-up headless from a first scene against the servers of
// the settings, answering its prompts as a player would (service terms as --agree-terms says,
// the title's start button, the download), and prints every log line with the time it took
// since the line before.

#include "CommandContext.h"

#include "game/Scenes/GameScenes.h"
#include "game/Scenes/SceneNames.h"
#include "game/Start/BootScript.h"
#include "game/Start/TesselApplicationStarter.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"

#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Cli
{

namespace
{

using Clock = std::chrono::steady_clock;

// Keeps every entry of the run with its time and passes it on to the logger installed before
// (--log). It is the process logger while it lives.
class TimedLog final : public Engine::ILogger, public std::enable_shared_from_this<TimedLog>
{
public:
    struct Entry
    {
        Engine::LogType type;
        std::string message;
        double atMilliseconds;
    };

    // Needs an owning shared_ptr, because shared_from_this throws without one. The clock is set
    // before the logger is swapped, so that no entry is measured from an unset start.
    void Install()
    {
        _start = Clock::now();
        _next = Engine::Log::SetLogger(shared_from_this());
    }
    // Puts back the logger that Install replaced, so it belongs after an Install.
    void Uninstall() { Engine::Log::SetLogger(_next); }

    void Write(Engine::LogType type, std::string_view message) override
    {
        entries.push_back(Entry{type, std::string(message),
                                std::chrono::duration<double, std::milli>(Clock::now() - _start).count()});
        // There may have been no logger before, in which case entries are only kept.
        if (_next)
        {
            _next->Write(type, message);
        }
    }

    std::vector<Entry> entries;

private:
    Clock::time_point _start;
    std::shared_ptr<Engine::ILogger> _next;
};

const char* OutcomeName(BootScript::Outcome outcome)
{
    switch (outcome)
    {
    case BootScript::Outcome::Running:
        return "unfinished";
    case BootScript::Outcome::Completed:
        return "completed";
    case BootScript::Outcome::TermsRefused:
        return "terms refused";
    case BootScript::Outcome::Failed:
        return "failed";
    }
    return "";
}

struct BootOptions
{
    std::string scene = SceneNames::Splash;
    std::string agreeTerms = "yes";
    int frames = 36000;
};

// Runs the frame loop with a BootScript stepping once per frame, then turns the collected log into
// both JSON and text. The result is printed before any error is thrown, so a failed start still
// shows its steps.
int Boot(const CommandContext& context, const BootOptions& options)
{
    auto log = std::make_shared<TimedLog>();
    BootScript script(options.agreeTerms == "yes");
    // The loop lives in a block of its own so that its destruction, like Shutdown, happens while
    // the timed log is installed and anything logged on the way out is kept.
    int frames = 0;
    {
        Engine::FrameLoop loop;
        log->Install();
        GameScenes::Register();
        Engine::SceneManager::LoadSceneAsync(options.scene, Engine::LoadSceneMode::Single);
        Engine::RealTimeDriver(loop).Run(
            [&]
            {
                script.Step();
                // True asks for another frame. The counter moves only while the script is
                // unfinished, so the step that settles the outcome isn't counted. With a limit of
                // 2, the first two steps return true, and a third that is still running returns
                // false.
                return script.Result() == BootScript::Outcome::Running && ++frames <= options.frames;
            });
        TesselApplicationStarter::Shutdown();
    }
    log->Uninstall();

    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    std::string text;
    // Starting from zero, the first entry's duration is its distance from Install.
    double previous = 0;
    for (const auto& entry : log->entries)
    {
        const double took = entry.atMilliseconds - previous;
        previous = entry.atMilliseconds;
        steps.push_back({{"type", std::string(Engine::LogTypeName(entry.type))},
                         {"message", entry.message},
                         {"atMilliseconds", entry.atMilliseconds},
                         {"tookMilliseconds", took}});
        // An entry at 1234.5 ms after one at 1200.0 ms shows 1234.5 and +34.5, both right-aligned
        // so that the messages line up.
        text += fmt::format("{:>9.1f} ms {:>+8.1f} ms  {}\n", entry.atMilliseconds, took, entry.message);
    }
    const auto outcome = script.Result();
    text += fmt::format("start-up {} after {} frames", OutcomeName(outcome), frames);
    if (outcome == BootScript::Outcome::Failed)
    {
        text += ": " + script.FailureMessage();
    }
    context.Print({{"outcome", OutcomeName(outcome)},
                   {"frames", frames},
                   {"failure", script.FailureMessage()},
                   {"steps", steps}},
                  text);
    // A failed start raises CommandError with 3 and an unfinished one with 1. Refused terms are a
    // regular outcome and return 0 like a completed start.
    if (outcome == BootScript::Outcome::Failed)
    {
        throw CommandError(3, "start-up failed: " + script.FailureMessage());
    }
    if (outcome == BootScript::Outcome::Running)
    {
        throw CommandError(1, fmt::format("start-up did not finish within {} frames", options.frames));
    }
    return 0;
}

void AddBootCommand(CLI::App& app, CommandContext& context)
{
    // Shared because the options must outlive this function: the parser writes into them later,
    // and the stored run reads them after that.
    auto options = std::make_shared<BootOptions>();
    auto* boot = app.add_subcommand("boot", "Run the game's start-up headless from a first scene");
    boot->add_option("--scene", options->scene, "The first scene (default OutGame_Splash)");
    boot->add_option("--agree-terms", options->agreeTerms, "Answer the service-terms popup")
        ->check(CLI::IsMember({"yes", "no"}));
    boot->add_option("--frames", options->frames, "Give up after this many frames")
        ->check(CLI::PositiveNumber);
    // Parsing only stores the work in context.run. The context is captured by reference and must
    // still exist when it is called.
    boot->callback([&context, options]
                   { context.run = [&context, options] { return Boot(context, *options); }; });
}

// Its constructor runs during static initialisation and enters the command into the list that
// AddNamed goes through.
const CommandRegistration registration("boot", AddBootCommand);

} // namespace

} // namespace Tessel::Cli
