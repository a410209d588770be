// tessel: the game team's command line. Global options set the folders and settings; each
// subcommand group lives in its own file and registers itself (see CommandContext.h).

#include "CommandContext.h"

#include "engine/Log/Log.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Settings.h"
#include "engine/Log/StreamLogger.h"

#include <iostream>

using namespace Tessel::Cli;

namespace
{
// Changes only what was given on the command line; everything else keeps the engine's defaults.
// The cache follows the data folder, so --data-dir /tmp/t also moves it to /tmp/t/cache. It has to
// run before the command, which reads these paths and settings.
void ApplyGlobalOptions(const CommandContext& context)
{
    if (context.dataDir)
    {
        Engine::Paths::SetPersistentDataPath(*context.dataDir);
        Engine::Paths::SetTemporaryCachePath(*context.dataDir / "cache");
    }
    if (context.packageDir)
    {
        Engine::Paths::SetPackagePath(*context.packageDir);
    }
    if (context.settingsFile)
    {
        Engine::Settings::Instance().LoadFile(*context.settingsFile);
    }
    if (context.log)
    {
        Engine::Log::SetLogger(std::make_shared<Engine::StreamLogger>(std::cerr));
    }
}

// Runs when no subcommand has set context.run. The text joins TESSEL_VERSION to its neighbours
// without an operator, so the macro must be a string literal.
int Summary(const CommandContext& context)
{
    nlohmann::ordered_json document{
        {"version", TESSEL_VERSION},
        {"dataDir", Engine::Paths::PersistentDataPath().string()},
        {"packageDir", Engine::Paths::PackagePath().string()},
    };
    context.Print(document, "tessel " TESSEL_VERSION "\n"
                            "  data folder:    " +
                                Engine::Paths::PersistentDataPath().string() +
                                "\n"
                                "  package folder: " +
                                Engine::Paths::PackagePath().string() +
                                "\n"
                                "Run `tessel --help` for the commands.");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    CommandContext context;
    CLI::App app{"tessel: tools for the Tessel puzzle game client", "tessel"};
    app.set_version_flag("--version", TESSEL_VERSION);
    app.add_flag("--json", context.json, "Print one JSON document instead of text");
    app.add_flag("--log", context.log, "Write the engine log to standard error");
    app.add_option("--data-dir", context.dataDir,
                   "Persistent-data folder (database, preferences, downloads)");
    app.add_option("--package-dir", context.packageDir, "Application package folder (built-in resources)");
    app.add_option("--settings", context.settingsFile, "Settings file: a JSON object of sections")
        ->check(CLI::ExistingFile);
    // Lets global options follow a subcommand, as in "tessel ui-sample --json". CLI11 subcommands
    // take this setting over from their parent when they are created, so it must come before the
    // commands are added.
    app.fallthrough();
    CommandRegistration::AddNamed(app, context, argc, argv);

    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // --help and --version also arrive here as exceptions; exit prints the text that belongs
        // to each case and returns 0 for those two.
        return app.exit(e);
    }

    try
    {
        // The command runs outside the parser, so its errors get the handlers below: a
        // CommandError chooses its own exit code, such as 2 for a malformed --size, and other
        // standard exceptions give 1.
        ApplyGlobalOptions(context);
        return context.run ? context.run() : Summary(context);
    }
    catch (const CommandError& e)
    {
        std::cerr << e.what() << '\n';
        return e.ExitCode();
    }
    catch (const std::exception& e)
    {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
}
