/*
 * Gives the content commands their common command group and a session around the local database
 * and resource provider. Construction connects the database and loads the version and player
 * records before setting up the provider; destruction goes in reverse. Commands that need a
 * content version call RequireContentVersion() on the finished session, before contacting the
 * server.
 */
#include "ContentSession.h"

#include "data/DataModel.h"
#include "data/VersionService.h"

#include <fmt/format.h>

#include <unistd.h>

namespace Tessel::Cli
{

CLI::App& ContentGroup(CLI::App& app)
{
    // Searching by name first lets each content command call this in any registration order and
    // get the same group.
    for (auto* existing : app.get_subcommands([](CLI::App* sub) { return sub->get_name() == "content"; }))
    {
        return *existing;
    }
    auto* group =
        app.add_subcommand("content", "Build, compare, download, delete and load delivered content");
    group->require_subcommand(1);
    return *group;
}

bool ShowsProgress(const CommandContext& context)
{
    return !context.json && ::isatty(STDERR_FILENO);
}

ContentSession::ContentSession(const CommandContext&)
{
    auto& model = DataModel::Instance();
    model.ConnectDB();
    DataModel::VersionCacheInstance().LoadAll();
    // The content version check reads and records the player info only; no other player
    // table is read or saved by a content command.
    DataModel::PlayerCacheInstance().LoadPlayerInfo();
    _provider = std::make_unique<TesselResourceProvider>();
    _provider->Setup();
}

ContentSession::~ContentSession()
{
    // The provider goes first, while the database is still open; closing the database before it
    // would leave the provider alive over a closed one.
    _provider.reset();
    DataModel::Instance().Close();
}

void ContentSession::RequireContentVersion()
{
    if (Version().BuildHash().empty())
    {
        throw CommandError(2, fmt::format("the master data has no content version for application {}; run "
                                          "`tessel master sync` first",
                                          VersionService::AppVersion()));
    }
}

} // namespace Tessel::Cli
