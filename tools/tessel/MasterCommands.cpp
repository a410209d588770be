// tessel master: synchronises the master data into the local database as the game does at
// start-up, and packs sheet sources into master files.

#include "CommandContext.h"

#include "data/DataModel.h"
#include "data/MasterDataException.h"
#include "data/MasterPacker.h"
#include "data/MasterSynchronizer.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/RunningTask.h"

#include <fmt/format.h>

#include <unistd.h>

#include <iostream>
#include <memory>

namespace Tessel::Cli
{

namespace
{
// Progress lines on standard error, only when it is a terminal and the output is text.
bool ShowsProgress(const CommandContext& context)
{
    // The test is on standard error, so redirecting standard output alone does not silence the
    // progress lines.
    return !context.json && ::isatty(STDERR_FILENO);
}

std::string FileNames(const std::vector<MasterFile>& files)
{
    std::string names;
    for (auto file : files)
    {
        // The separator goes before every name but the first, so two files give "a, b" with no
        // trailing comma. An empty list ends as "none".
        names += names.empty() ? "" : ", ";
        names += MasterFileName(file);
    }
    return names.empty() ? "none" : names;
}

// The start-up order: the player's records, the version record, the synchronisation, and then
// the stored application version, so the next start compares against this one.
MasterSyncResult RunStartUpSync(const CommandContext& context, const MasterAPI& api)
{
    // The loop, the version service and the synchronizer are declared before the task that works
    // with them, so they outlive it. The database is left open on return, because Sync still
    // counts rows in it.
    Engine::FrameLoop loop;
    auto& model = DataModel::Instance();
    model.ConnectDB();
    DataModel::PlayerCacheInstance().LoadAll();
    VersionService versionService;
    versionService.Initialize();

    MasterSynchronizer synchronizer(versionService, api);
    if (ShowsProgress(context))
    {
        // Set before the task starts, so that the first fetch is reported too. The explicit flush
        // shows each line while its download is still running.
        synchronizer.SetOnFetch(
            [](MasterFile file) {
                std::cerr << "fetching " << MasterFileName(file) << " …\n" << std::flush;
            });
    }
    auto running = Engine::StartTask(synchronizer.SyncMasterData());
    Engine::RealTimeDriver(loop).Run([&running] { return !running.IsDone(); });
    try
    {
        // Result rethrows a failure of the task, so the application version is refreshed only
        // after a successful synchronisation. After a failed one the stored version stays as it
        // was, and the next start compares against that.
        auto result = running.Result();
        versionService.RefreshAppVersion();
        return result;
    }
    catch (const MasterDataException& e)
    {
        throw CommandError(1, e.what());
    }
}

int Sync(const CommandContext& context)
{
    const MasterAPI api;
    const auto result = RunStartUpSync(context, api);

    auto& model = DataModel::Instance();
    auto tables = nlohmann::ordered_json::object();
    long long rows = 0;
    // Counts what the database holds after the synchronisation, not what was fetched, so tables of
    // unchanged files are included. This has to finish before the Close below.
    for (auto file : AllMasterFiles)
    {
        for (const auto* meta : MasterFileTables(model.Metas(), file))
        {
            const auto count = model.Store().CountRows(*meta);
            tables[std::string(meta->TableName())] = count;
            rows += count;
        }
    }
    model.Close();

    // The list of fetched files and the update link appear only in the text, not in this document.
    nlohmann::ordered_json document{
        {"forceUpdate", result.ForceUpdate},
        {"gameMasterUpdated", result.GameMasterUpdated},
        {"gameVersion", result.GameVersion},
        {"tables", tables},
    };
    std::string text =
        fmt::format("master files from {}\nfetched: {}\n", api.BaseUrl(), FileNames(result.Fetched));
    // A forced update is reported but is not a failure: the command still prints the remaining
    // lines and returns 0.
    if (result.ForceUpdate)
    {
        text +=
            fmt::format("forced update: this application ({}) is older than the published minimum; update "
                        "from {}\n",
                        VersionService::AppVersion(), result.UpdateLink);
    }
    text += fmt::format("game master {} (game version {})\n",
                        result.GameMasterUpdated ? "updated" : "unchanged", result.GameVersion);
    text += fmt::format("{} master tables, {} rows", tables.size(), rows);
    context.Print(document, text);
    return 0;
}

int Pack(const CommandContext& context, const std::filesystem::path& sourceDir,
         const std::filesystem::path& outDir, std::optional<std::uint32_t> sampleSeed)
{
    // Declared outside the try so that only the packing is guarded; the report below is built from
    // what the packer returned, and no database is opened for it.
    std::vector<MasterPacker::PackedFile> files;
    try
    {
        files = MasterPacker(MasterFileCipher::FromSettings()).PackDirectory(sourceDir, outDir, sampleSeed);
    }
    catch (const MasterDataException& e)
    {
        throw CommandError(1, e.what());
    }
    auto document = nlohmann::ordered_json::array();
    std::string text;
    for (const auto& file : files)
    {
        auto tables = nlohmann::ordered_json::object();
        std::size_t rows = 0;
        for (const auto& [table, count] : file.Rows)
        {
            tables[table] = count;
            rows += count;
        }
        // A braced list of pairs that each start with a string becomes a JSON object, so the array
        // gains one object for each packed file.
        document.push_back(
            {{"name", MasterFileName(file.File)}, {"path", file.Path.string()}, {"tables", tables}});
        text += fmt::format("{}: {} tables, {} rows\n", file.Path.string(), file.Rows.size(), rows);
    }
    context.Print(document, text);
    return 0;
}

void AddMasterCommands(CLI::App& app, CommandContext& context)
{
    auto* master =
        app.add_subcommand("master", "Master data: synchronise it into the database, pack master files");
    // Exactly one subcommand must be named; a bare "master" is rejected while parsing.
    master->require_subcommand(1);

    master
        ->add_subcommand("sync",
                         "Download the master files from master.baseUrl into the database, as at start-up")
        ->callback([&context] { context.run = [&context] { return Sync(context); }; });

    auto* pack =
        master->add_subcommand("pack", "Build the four master files from sheet sources (one JSON per table)");
    // The parser writes into these after this function has returned, and the stored action reads
    // them later still. Shared ownership by the callbacks keeps them valid throughout.
    auto sourceDir = std::make_shared<std::filesystem::path>();
    auto outDir = std::make_shared<std::filesystem::path>();
    pack->add_option("SRC_DIR", *sourceDir, "Folder of <table>.json sources, e.g. content/master")
        ->required()
        ->check(CLI::ExistingDirectory);
    // Unlike the source folder, this one is not checked for existence here; it reaches the packer
    // as given.
    pack->add_option("OUT_DIR", *outDir, "Folder to write the master files into")->required();
    // Stays empty when the option is absent, which is distinct from a seed of 0: "--sample-rows 0"
    // passes a seed.
    auto sampleSeed = std::make_shared<std::optional<std::uint32_t>>();
    pack->add_option("--sample-rows", *sampleSeed,
                     "Add the generated bulk rows of the sample data (ids from 100000 up), from this seed");
    pack->callback(
        [&context, sourceDir, outDir, sampleSeed]
        {
            // Captures the pointers and reads them only when the action runs, so it sees the
            // parsed values.
            context.run = [&context, sourceDir, outDir, sampleSeed]
            { return Pack(context, *sourceDir, *outDir, *sampleSeed); };
        });
}
} // namespace

// Static initialisation hands over the group name and the function that adds its subcommands.
static const Tessel::Cli::CommandRegistration registration{"master", &AddMasterCommands};

} // namespace Tessel::Cli
