/*
 * Sets the shared service clock, then opens the database, fills the caches and starts the
 * services, in that order, since each step uses what the earlier ones prepared. Nearly all state
 * lives behind static accessors; the session itself holds just the frame loop, which SignIn and
 * FlushActionLogs drive until their work is done. Failures meant for the user leave as
 * CommandError with an exit code.
 */
#include "GameSession.h"

#include "CommandContext.h"

#include "data/DataModel.h"
#include "engine/Files/Paths.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Web/WebRequest.h"
#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/VantorSettings.h"
#include "services/Account/PlayerAccountService.h"
#include "services/ActionLog/ActionLogService.h"
#include "services/GameServices.h"
#include "services/Time/GameClock.h"

#include <fmt/format.h>

#include <iostream>

namespace Tessel::Cli
{

GameSession::GameSession(std::optional<std::int64_t> now)
{
    GameClock::SetNow(now);
    auto& model = DataModel::Instance();
    model.ConnectDB();
    DataModel::VersionCacheInstance().LoadAll();
    DataModel::OutgameCacheInstance().LoadAll();
    DataModel::IngameCacheInstance().LoadAll();
    DataModel::GachaCacheInstance().LoadAll();
    // Both caches must be empty to refuse; rows in either one let start-up go on. The explicit
    // Close is needed because a throwing constructor never reaches the destructor.
    if (DataModel::IngameCacheInstance().Entities<StageEntity>().empty() &&
        DataModel::GachaCacheInstance().Entities<Gacha::GachaBaseEntity>().empty())
    {
        model.Close();
        throw CommandError(1, fmt::format("no master data in {}; run `tessel master sync` first",
                                          Engine::Paths::PersistentDataPath().string()));
    }
    DataModel::PlayerCacheInstance().LoadAll();
    GameServices::InitializeAccountServices();
    GameServices::InitializePlayerServices(GameClock::GetNow());
}

GameSession::~GameSession()
{
    DataModel::Instance().Close();
}

std::int64_t GameSession::Now() const
{
    return GameClock::GetNow();
}

void GameSession::SignIn()
{
    if (const auto caFile = ZQ::Vantor::VantorSettings::CaFile(); !caFile.empty())
    {
        Engine::WebRequest::SetDefaultCaFile(caFile);
    }
    try
    {
        Run(PlayerAccountService::SignIn(
            ZQ::Vantor::VantorSettings::CreateConfig(std::make_shared<Engine::ProcessLogger>())));
    }
    catch (const ZQ::Vantor::Domain::VantorException& error)
    {
        throw CommandError(3, error.what());
    }
    catch (const Engine::WebRequestException& error)
    {
        // The settings name the server; a player who cannot reach it needs to know which.
        throw CommandError(1, fmt::format("error: cannot reach the game server at {}: {}",
                                          ZQ::Vantor::VantorSettings::BaseUrl(), error.what()));
    }
}

int GameSession::FlushActionLogs()
{
    // The counter is cumulative, so the result is the rise during this wait: 2 before and 5 after
    // gives 3.
    const int failedBefore = ActionLogService::FailedCount();
    Engine::RealTimeDriver(_loop).Run([] { return ActionLogService::PendingCount() > 0; });
    const int failed = ActionLogService::FailedCount() - failedBefore;
    if (failed > 0)
    {
        std::cerr << fmt::format("warning: {} action log{} not delivered to the game server\n", failed,
                                 failed == 1 ? " was" : "s were");
    }
    return failed;
}

} // namespace Tessel::Cli
