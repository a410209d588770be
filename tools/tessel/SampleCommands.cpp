// tessel sample: runs the scene framework's sample headless — scene A launches, a simulated key
// press connects to scene B with its context, scene B initialises and greets the user from it —
// and prints the engine log lines of the run.

#include "CommandContext.h"

#include "app/ApplicationStarter.h"
#include "app/Sample/SampleApplicationStartBehavior.h"
#include "app/Sample/SampleScenes.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Input.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Cli
{

namespace
{
using Starter = ZQ::SceneLoom::ApplicationStarter<ZQ::SceneLoom::Sample::SampleApplicationStartBehavior>;

constexpr int FrameLimit = 600;
constexpr int SimulatedKey = ' ';

// Keeps every entry of the run and passes it on to the logger installed before (--log). It is
// the process logger while it lives.
class SampleLog final : public Engine::ILogger, public std::enable_shared_from_this<SampleLog>
{
public:
    struct Entry
    {
        Engine::LogType type;
        std::string message;
    };

    void Install() { _next = Engine::Log::SetLogger(shared_from_this()); }
    void Uninstall() { Engine::Log::SetLogger(_next); }

    void Write(Engine::LogType type, std::string_view message) override
    {
        entries.push_back(Entry{type, std::string(message)});
        if (_next)
        {
            _next->Write(type, message);
        }
    }

    bool HasErrors() const
    {
        return std::any_of(entries.begin(), entries.end(),
                           [](const Entry& e) {
                               return e.type == Engine::LogType::Error ||
                                      e.type == Engine::LogType::Exception;
                           });
    }

    std::vector<Entry> entries;

private:
    std::shared_ptr<Engine::ILogger> _next;
};

// Runs the sample in a loop of its own, with fixed frames; the failure, if any, in words.
std::string RunFrames(long& frames)
{
    Engine::FrameLoop loop;
    ZQ::SceneLoom::Sample::RegisterSampleScenes();
    Engine::SceneManager::LoadSceneAsync("SceneA");
    if (!loop.RunUntil([] { return Starter::Instance()->IsCompletedLaunch(); }, FrameLimit))
    {
        return "scene A did not finish the launch phase";
    }
    Engine::Input::Press(SimulatedKey);
    loop.RunFrame();
    Engine::Input::Release(SimulatedKey);
    const bool reached = loop.RunUntil(
        [] {
            return Starter::Instance()->IsReady() &&
                   Engine::SceneManager::GetActiveScene().Name() == "SceneB";
        },
        FrameLimit);
    frames = Engine::Time::FrameCount();
    return reached ? std::string() : "the key press did not lead to an initialised scene B";
}

int RunSample(const CommandContext& context)
{
    auto log = std::make_shared<SampleLog>();
    log->Install();
    long frames = 0;
    std::string failure;
    try
    {
        failure = RunFrames(frames);
    }
    catch (...)
    {
        log->Uninstall();
        throw;
    }
    log->Uninstall();

    auto lines = nlohmann::ordered_json::array();
    std::string text;
    for (const auto& entry : log->entries)
    {
        lines.push_back({{"type", Engine::LogTypeName(entry.type)}, {"message", entry.message}});
        text += entry.type == Engine::LogType::Log
                    ? entry.message + "\n"
                    : fmt::format("[{}] {}\n", Engine::LogTypeName(entry.type), entry.message);
    }
    context.Print({{"log", lines}, {"frames", frames}}, text);
    if (!failure.empty())
    {
        throw CommandError(1, "sample: " + failure);
    }
    if (log->HasErrors())
    {
        throw CommandError(1, "sample: the run logged errors");
    }
    return 0;
}

void AddSampleCommands(CLI::App& app, CommandContext& context)
{
    app.add_subcommand("sample", "Run the scene framework's sample headless and print its log")
        ->callback([&context] { context.run = [&context] { return RunSample(context); }; });
}
} // namespace

static const Tessel::Cli::CommandRegistration registration{"sample", &AddSampleCommands};

} // namespace Tessel::Cli
