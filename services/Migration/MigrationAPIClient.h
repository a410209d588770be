#pragma once

#include "engine/Tasks/Task.h"
#include "server_client/Domain/Migration/DoDataMigrationModel.h"
#include "server_client/Domain/Migration/FetchMigrateDataModel.h"

#include <exception>
#include <string>

namespace Tessel
{

// The game-server side of a data migration, through the game-server client (set up before).
// Every failure is a DataMigrationException: a server refusal is 20000 + the server's error
// type, a web-request failure 10001, a time-out 10002, anything else 10003.
class MigrationAPIClient
{
public:
    // Issues a migration for this account; answers its id, refused (10003) when it is not of
    // the server's id form.
    static Engine::Task<std::string> GenerateMigrationId();
    static Engine::Task<ZQ::Vantor::Domain::FetchMigrateDataResponse>
    FetchMigrateData(std::string migrationId);
    // Moves the account of the migration to this device; userId is the migration's user sub id.
    // requestId identifies the redeem across attempts and restarts (see PendingMigrationRedeem).
    static Engine::Task<ZQ::Vantor::Domain::DoDataMigrationResponse>
    DoDataMigration(std::string userId, std::string password, std::string requestId);

    // The server code for a failure of a server call.
    static std::exception_ptr ToMigrationException(std::exception_ptr failure);
};

} // namespace Tessel
