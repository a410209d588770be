#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "server_client/Domain/Account/FetchUserInformationModel.h"
#include "server_client/Domain/Account/LoginModel.h"
#include "server_client/Domain/Account/RegisterUserModel.h"
#include "server_client/Domain/Account/UpdateUserInformationModel.h"
#include "server_client/Domain/ActionLog/TrackActionLogModel.h"
#include "server_client/Domain/Currency/ReceiveFreeCurrencyModel.h"
#include "server_client/Domain/Currency/TrackConsumeCurrencyModel.h"
#include "server_client/Domain/Currency/TrackGetFreeCurrencyModel.h"
#include "server_client/Domain/Currency/ValidatePaidCurrencyModel.h"
#include "server_client/Domain/Migration/DoDataMigrationModel.h"
#include "server_client/Domain/Migration/FetchMigrateDataModel.h"
#include "server_client/Domain/Migration/PutMigrateDataModel.h"
#include "server_client/VantorClientConfig.h"

#include <optional>
#include <string>

namespace ZQ::Vantor
{

// The game-server client: one asynchronous operation per server call. It keeps the settings
// and the identity values that tie the calls together (user id, login token, access token);
// every successful operation renews the cached user id and access token from its answer, a
// failed one leaves them as they were.
//
// Each operation runs its attempts under a retry wrapper: network failures are retried after
// RetryIntervalMilliseconds, a stale token (5003) after the wait and a new login, an empty
// identity value after a new login at once; other server codes, time-outs, cancellations and
// unreadable answers (also an answer without a user id, or larger than MaxAnswerBytes) are
// raised at once, except for the operations that carry a request id (below). A login never
// asks for another login: a 5003 answered to it is raised. At most MaxRetryCount + 1 attempts
// are made. The cancellation token reaches the HTTP exchanges, not the waits. Every attempt
// is one POST: the HTTP layer never sends one again on its own.
//
// The operations that change server state (both validations, the spend, the free-currency
// grant and receipt, the migration issue and redeem, the action log) make one request id
// per call and send it in every attempt ("rqid", after the operation's fields): a server that
// applied an attempt whose answer was lost answers the retry with the stored answer instead
// of applying it twice. So their time-outs and unreadable answers (cut, late, corrupted) are
// retried like network failures. When every attempt failed the outcome is unknown; the
// ...WithRequestId forms let the caller keep the id and complete the same operation later
// (on the next attempt or start), which the server answers once applied with its stored
// answer.
//
// Setup must complete before any other operation (std::logic_error otherwise). Main thread
// only; several operations may run at once and share the caches (the last to finish wins).
class VantorClient
{
public:
    // Stores the settings; registers a new user unless both values are given; logs in.
    // Answers the cached user id and login token for the game to keep.
    static Engine::Task<Domain::RegisterUserResponse> Setup(VantorClientConfig config, std::string userId,
                                                            std::string loginToken,
                                                            Engine::CancellationToken cancellationToken = {});

    // The cached user id and login token, empty while unknown: what the game keeps for the
    // next start, also when an operation failed after a registration or a migration.
    static Domain::RegisterUserResponse Account();
    // The cached access token, empty while unknown; with Account, the session an operation of
    // unknown outcome was sent with, for the caller to keep until it completes.
    static std::string AccessToken();
    // Puts such a kept session back into the caches without any call (Setup must have stored
    // the settings, even if its login failed): the next operation speaks for it.
    static void RestoreSession(std::string userId, std::string loginToken, std::string accessToken);

    static Engine::Task<Domain::RegisterUserResponse>
    RegisterUser(std::optional<Domain::RegisterUserRequest> request = {},
                 Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::LoginResponse> Login(std::optional<Domain::LoginRequest> request = {},
                                                     Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::FetchUserInformationResponse>
    FetchUserInformation(Domain::FetchUserInformationRequest request,
                         Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::UpdateUserInformationResponse>
    UpdateUserInformation(Domain::UpdateUserInformationRequest request,
                          Engine::CancellationToken cancellationToken = {});

    // Both validations decode the receipt by the settings' PlatformId, whichever is called.
    static Engine::Task<Domain::ValidatePaidCurrencyResponse>
    ValidatePaidCurrencyForApple(Domain::ValidatePaidCurrencyForAppleRequest request,
                                 Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::ValidatePaidCurrencyResponse>
    ValidatePaidCurrencyForGoogle(Domain::ValidatePaidCurrencyForGoogleRequest request,
                                  Engine::CancellationToken cancellationToken = {});
    // The same operations under the caller's request id (Domain::RequestId::New(), kept until
    // the operation completed); std::invalid_argument for an empty one.
    static Engine::Task<Domain::ValidatePaidCurrencyResponse>
    ValidatePaidCurrencyForAppleWithRequestId(std::string requestId,
                                              Domain::ValidatePaidCurrencyForAppleRequest request,
                                              Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::ValidatePaidCurrencyResponse>
    ValidatePaidCurrencyForGoogleWithRequestId(std::string requestId,
                                               Domain::ValidatePaidCurrencyForGoogleRequest request,
                                               Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::TrackConsumeCurrencyResponse>
    TrackConsumeCurrency(Domain::TrackConsumeCurrencyRequest request,
                         Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::TrackConsumeCurrencyResponse>
    TrackConsumeCurrencyWithRequestId(std::string requestId, Domain::TrackConsumeCurrencyRequest request,
                                      Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::TrackGetFreeCurrencyResponse>
    TrackGetFreeCurrency(Domain::TrackGetFreeCurrencyRequest request,
                         Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::ReceiveFreeCurrencyResponse>
    ReceiveFreeCurrency(Domain::ReceiveFreeCurrencyRequest request,
                        Engine::CancellationToken cancellationToken = {});

    static Engine::Task<Domain::PutMigrateDataResponse>
    PutMigrateData(std::optional<Domain::PutMigrateDataRequest> request = {},
                   Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::FetchMigrateDataResponse>
    FetchMigrateData(Domain::FetchMigrateDataRequest request,
                     Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::DoDataMigrationResponse>
    DoDataMigration(Domain::DoDataMigrationRequest request, Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::DoDataMigrationResponse>
    DoDataMigrationWithRequestId(std::string requestId, Domain::DoDataMigrationRequest request,
                                 Engine::CancellationToken cancellationToken = {});
    static Engine::Task<Domain::TrackActionLogResponse>
    TrackActionLog(Domain::TrackActionLogRequest request, Engine::CancellationToken cancellationToken = {});
};

} // namespace ZQ::Vantor
