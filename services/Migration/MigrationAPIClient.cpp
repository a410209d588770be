/*
 * Wraps the game server's three migration calls: issuing an id, looking one up and redeeming it.
 * Each call passes through MapFailure with ToMigrationException, so callers handle one exception
 * type whose code tells server refusals, request failures and time-outs apart. No state is kept
 * between calls; the ids and inputs come from the caller each time.
 */
#include "services/Migration/MigrationAPIClient.h"

#include "engine/Tasks/Cancellation.h"
#include "engine/Web/WebRequestException.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/Infrastructure/TimeoutException.h"
#include "server_client/VantorClient.h"
#include "services/Migration/DataMigrationException.h"
#include "services/Migration/detail/MapFailure.h"
#include "services/Migration/MigrationId.h"

namespace Tessel
{

namespace
{
using ErrorType = DataMigrationException::ErrorType;
using namespace ZQ::Vantor;

} // namespace

// Needs a non-null failure, as it rethrows it to learn its type. The general std::exception
// handler must stay after the specific ones, or their failures would all become ApiError.
std::exception_ptr MigrationAPIClient::ToMigrationException(std::exception_ptr failure)
{
    auto make = [](ErrorType type, const char* message)
    { return std::make_exception_ptr(DataMigrationException(type, message)); };
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const DataMigrationException&)
    {
        return failure;
    }
    catch (const Domain::VantorException& error)
    {
        // Server error type 5031 gives 20000 + 5031 = 25031, which is ServerNotFoundError. A type
        // without a named enumerator still keeps its number, because the enum's underlying type is
        // int.
        const auto code = static_cast<int>(ErrorType::ServerError) + static_cast<int>(error.ErrorType());
        return make(static_cast<ErrorType>(code), error.what());
    }
    catch (const Engine::WebRequestException& error)
    {
        return make(ErrorType::ApiRequestError, error.what());
    }
    catch (const Infrastructure::TimeoutException& error)
    {
        return make(ErrorType::ApiTimeOut, error.what());
    }
    catch (const std::exception& error)
    {
        return make(ErrorType::ApiError, error.what());
    }
    catch (...)
    {
        return make(ErrorType::ApiError, "unknown server failure");
    }
}

Engine::Task<std::string> MigrationAPIClient::GenerateMigrationId()
{
    auto put =
        Tessel::detail::MapFailure(VantorClient::PutMigrateData(), &MigrationAPIClient::ToMigrationException);
    const auto response = co_await std::move(put);
    // Checks the form before the id is handed on, since callers use it to name the uploaded
    // object. This exception is thrown after the mapped call, so it is created with its final
    // type.
    if (!MigrationId::IsValid(response.MigrationId()))
    {
        throw DataMigrationException(ErrorType::ApiError,
                                     "the server issued a migration id of an unknown form");
    }
    co_return response.MigrationId();
}

// The id is sent as given, with no check of its form here; callers that want malformed ids refused
// without a request must test them first.
Engine::Task<Domain::FetchMigrateDataResponse> MigrationAPIClient::FetchMigrateData(std::string migrationId)
{
    auto fetch = Tessel::detail::MapFailure(
        VantorClient::FetchMigrateData(Domain::FetchMigrateDataRequest(std::move(migrationId))),
        &MigrationAPIClient::ToMigrationException);
    co_return co_await std::move(fetch);
}

// The request id is the caller's and is not generated here, so a repeat after a lost answer can
// carry the same one. A new id would make the repeat a separate redeem to the server.
Engine::Task<Domain::DoDataMigrationResponse>
MigrationAPIClient::DoDataMigration(std::string userId, std::string password, std::string requestId)
{
    auto migrate = Tessel::detail::MapFailure(
        VantorClient::DoDataMigrationWithRequestId(
            std::move(requestId), Domain::DoDataMigrationRequest(std::move(password), std::move(userId))),
        &MigrationAPIClient::ToMigrationException);
    co_return co_await std::move(migrate);
}

} // namespace Tessel
