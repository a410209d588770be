#include "server_client/VantorClient.h"

#include "engine/Web/WebRequestException.h"
#include "engine/Tasks/Waits.h"
#include "server_client/Domain/RequestId.h"
#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Domain/VantorException.h"
#include "server_client/Infrastructure/TimeoutException.h"
#include "server_client/VantorInvalidParameterException.h"

#include <fmt/format.h>

#include <functional>
#include <stdexcept>

namespace ZQ::Vantor
{

namespace
{
using namespace Domain;

// The facade's process-wide state: the settings and the cached identity values.
struct ClientState
{
    std::optional<VantorClientConfig> config;
    std::string userIdCache;
    std::string loginTokenCache;
    std::string tokenCache;
};

ClientState& State()
{
    static ClientState state;
    return state;
}

const VantorClientConfig& Config()
{
    if (!State().config)
    {
        throw std::logic_error("VantorClient.Setup must complete before any other operation");
    }
    return *State().config;
}

void StoreIdentity(const std::string& userId, const std::string& token)
{
    State().userIdCache = userId;
    State().tokenCache = token;
}

template <typename TModel> TModel MakeModel()
{
    const auto& config = Config();
    return TModel(config.DomainPath(), config.Timeout(), config.Logger(), config.IvLength(),
                  config.ServerKey(), config.MaxAnswerBytes());
}

UpdatablePolicy CurrentUpdatablePolicy()
{
    return UpdatablePolicy(State().userIdCache, State().tokenCache);
}

enum class FailureKind
{
    TokenMismatch,
    OtherServerError,
    MissingParameter,
    Network,
    // A late or unreadable answer: the server may have applied the call.
    UnknownOutcome,
    Unretried,
};

// What the operation under the retry wrapper is. A login never asks for another login: a
// login refused for its token cannot be healed by logging in again. An operation that
// carries a request id can be sent again whatever became of an attempt, since the server
// answers a repeat with its stored answer.
enum class OperationKind
{
    Login,
    Other,
    Identified,
};

FailureKind Classify(const std::exception_ptr& failure, OperationKind operation)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const VantorException& error)
    {
        return error.ErrorType() == ErrorType::TokenError && operation != OperationKind::Login
                   ? FailureKind::TokenMismatch
                   : FailureKind::OtherServerError;
    }
    catch (const ::Vantor::VantorInvalidParameterException&)
    {
        return FailureKind::MissingParameter;
    }
    catch (const Engine::WebRequestException&)
    {
        return FailureKind::Network;
    }
    catch (const Infrastructure::TimeoutException&)
    {
        return operation == OperationKind::Identified ? FailureKind::UnknownOutcome : FailureKind::Unretried;
    }
    catch (const ResponseParseException&)
    {
        return operation == OperationKind::Identified ? FailureKind::UnknownOutcome : FailureKind::Unretried;
    }
    catch (...)
    {
        return FailureKind::Unretried;
    }
}

void Warn(const std::string& message)
{
    Config().Logger()->Write(Engine::LogType::Warning, message);
}

// Runs attempts until one succeeds or a failure is not worth another (see VantorClient).
// For a login, a stale-token answer is raised like any other refusal and a failed
// precondition is retried without another login, so every login path ends within
// maxRetryCount + 1 attempts.
template <typename T>
Engine::Task<T> RetryIfThrow(int maxRetryCount, int retryIntervalMilliseconds,
                             std::function<Engine::Task<T>()> getTargetTask, OperationKind operation)
{
    const double interval = retryIntervalMilliseconds / 1000.0;
    bool needsLogin = false;
    int remaining = maxRetryCount;
    while (remaining >= 0)
    {
        std::exception_ptr failure;
        try
        {
            if (needsLogin)
            {
                co_await VantorClient::Login(LoginRequest::Default(), {});
                needsLogin = false;
            }
            co_return co_await getTargetTask();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        if (remaining < 1)
        {
            std::rethrow_exception(failure);
        }
        switch (Classify(failure, operation))
        {
        case FailureKind::TokenMismatch:
            --remaining;
            co_await Engine::Delay(interval);
            needsLogin = true;
            Warn(fmt::format("Token不一致のためリトライ:{0}", maxRetryCount - remaining));
            break;
        case FailureKind::MissingParameter:
            needsLogin = operation != OperationKind::Login;
            --remaining;
            Warn("Token未取得のためリトライ");
            break;
        case FailureKind::Network:
        case FailureKind::UnknownOutcome:
            --remaining;
            co_await Engine::Delay(interval);
            Warn(fmt::format("通信エラーのためリトライ:{0}", maxRetryCount - remaining));
            break;
        case FailureKind::OtherServerError:
        case FailureKind::Unretried:
            std::rethrow_exception(failure);
        }
    }
    throw std::runtime_error("ありえないルート");
}

template <typename T>
Engine::Task<T> WithRetries(std::function<Engine::Task<T>()> attempt,
                            OperationKind operation = OperationKind::Other)
{
    const auto& config = Config();
    return RetryIfThrow<T>(config.MaxRetryCount(), config.RetryIntervalMilliseconds(), std::move(attempt),
                           operation);
}

// One attempt of a signed-in operation: a fresh model, and the policy of the caches as they
// are when the attempt starts, so an attempt after a new login sends the new token. send
// calls the model's method.
template <typename TModel, typename TResponse, typename TRequest, typename TSend>
Engine::Task<TResponse> SignedInAttempt(TSend send, TRequest request,
                                        Engine::CancellationToken cancellationToken)
{
    const auto model = MakeModel<TModel>();
    co_return co_await send(model, CurrentUpdatablePolicy(), std::move(request),
                            std::move(cancellationToken));
}

// Runs the attempts under the retry wrapper; a success renews the cached user id and access
// token from its answer.
template <typename TResponse>
Engine::Task<TResponse> RenewingIdentity(std::function<Engine::Task<TResponse>()> attempt,
                                         OperationKind operation = OperationKind::Other)
{
    auto attempts = WithRetries<TResponse>(std::move(attempt), operation);
    auto response = co_await std::move(attempts);
    StoreIdentity(response.UserId(), response.Token());
    co_return response;
}

template <typename TModel, typename TResponse, typename TRequest, typename TSend>
Engine::Task<TResponse> SignedIn(TSend send, TRequest request, Engine::CancellationToken cancellationToken,
                                 OperationKind operation = OperationKind::Other)
{
    return RenewingIdentity<TResponse>(
        [send, request, cancellationToken]
        { return SignedInAttempt<TModel, TResponse, TRequest>(send, request, cancellationToken); },
        operation);
}

template <typename TModel, typename TResponse, typename TRequest>
Engine::Task<TResponse> SignedInOperation(Engine::Task<TResponse> (TModel::*method)(UpdatablePolicy, TRequest,
                                                                                    Engine::CancellationToken)
                                              const,
                                          TRequest request, Engine::CancellationToken cancellationToken)
{
    return SignedIn<TModel, TResponse>(
        [method](const TModel& model, UpdatablePolicy policy, TRequest attemptRequest,
                 Engine::CancellationToken token)
        { return (model.*method)(std::move(policy), std::move(attemptRequest), std::move(token)); },
        std::move(request), std::move(cancellationToken));
}

// A signed-in operation that changes server state: one request id for the operation, sent
// unchanged with every attempt, so a server that applied an attempt whose answer was lost
// or late answers the retry with the stored answer instead of applying it again.
template <typename TModel, typename TResponse, typename TRequest>
Engine::Task<TResponse>
StateChangingOperation(Engine::Task<TResponse> (TModel::*method)(UpdatablePolicy, TRequest, std::string,
                                                                 Engine::CancellationToken) const,
                       TRequest request, std::string requestId, Engine::CancellationToken cancellationToken)
{
    if (requestId.empty())
    {
        throw std::invalid_argument("VantorClient: an empty request id");
    }
    return SignedIn<TModel, TResponse>(
        [method, requestId](const TModel& model, UpdatablePolicy policy, TRequest attemptRequest,
                            Engine::CancellationToken token) {
            return (model.*method)(std::move(policy), std::move(attemptRequest), requestId, std::move(token));
        },
        std::move(request), std::move(cancellationToken), OperationKind::Identified);
}

// Both store calls send one validation, its receipt decoded by the settings' PlatformId.
template <typename TStoreRequest>
Engine::Task<ValidatePaidCurrencyResponse> ValidatePaidCurrency(TStoreRequest request, std::string requestId,
                                                                Engine::CancellationToken cancellationToken)
{
    co_return co_await StateChangingOperation(&ValidatePaidCurrencyModel::ValidatePaidCurrency,
                                              ValidatePaidCurrencyRequest(request, Config().PlatformId()),
                                              std::move(requestId), std::move(cancellationToken));
}

Engine::Task<RegisterUserResponse> RegisterAttempt(RegisterUserRequest request,
                                                   Engine::CancellationToken cancellationToken)
{
    const auto model = MakeModel<RegisterUserModel>();
    co_return co_await model.UserRegister(InternalRegisterUserRequest(request, Config().PlatformId()),
                                          std::move(cancellationToken));
}

Engine::Task<LoginResponse> LoginAttempt(LoginRequest request, Engine::CancellationToken cancellationToken)
{
    const auto model = MakeModel<LoginModel>();
    co_return co_await model.Login(LoginablePolicy(State().userIdCache, State().loginTokenCache), request,
                                   std::move(cancellationToken));
}

} // namespace

Engine::Task<RegisterUserResponse> VantorClient::Setup(VantorClientConfig config, std::string userId,
                                                       std::string loginToken,
                                                       Engine::CancellationToken cancellationToken)
{
    State().config.emplace(std::move(config));
    if (!userId.empty() && !loginToken.empty())
    {
        State().userIdCache = std::move(userId);
        State().loginTokenCache = std::move(loginToken);
    }
    else
    {
        co_await RegisterUser(RegisterUserRequest::Default(), cancellationToken);
    }
    co_await Login(LoginRequest::Default(), cancellationToken);
    co_return Account();
}

RegisterUserResponse VantorClient::Account()
{
    return RegisterUserResponse(State().userIdCache, State().loginTokenCache);
}

std::string VantorClient::AccessToken()
{
    return State().tokenCache;
}

void VantorClient::RestoreSession(std::string userId, std::string loginToken, std::string accessToken)
{
    Config();
    State().userIdCache = std::move(userId);
    State().loginTokenCache = std::move(loginToken);
    State().tokenCache = std::move(accessToken);
}

Engine::Task<RegisterUserResponse> VantorClient::RegisterUser(std::optional<RegisterUserRequest> request,
                                                              Engine::CancellationToken cancellationToken)
{
    const auto registration = request.value_or(RegisterUserRequest::Default());
    // The task is made before it is awaited: g++ 12 destroys a lambda that is a temporary of
    // an awaited expression twice.
    auto attempts = WithRetries<RegisterUserResponse>(
        [registration, cancellationToken] { return RegisterAttempt(registration, cancellationToken); });
    auto response = co_await std::move(attempts);
    State().userIdCache = response.UserId();
    State().loginTokenCache = response.LoginToken();
    co_return response;
}

Engine::Task<LoginResponse> VantorClient::Login(std::optional<LoginRequest> request,
                                                Engine::CancellationToken cancellationToken)
{
    return RenewingIdentity<LoginResponse>(
        [login = request.value_or(LoginRequest::Default()), cancellationToken]
        { return LoginAttempt(login, cancellationToken); },
        OperationKind::Login);
}

Engine::Task<FetchUserInformationResponse>
VantorClient::FetchUserInformation(FetchUserInformationRequest request,
                                   Engine::CancellationToken cancellationToken)
{
    return SignedInOperation(&FetchUserInformationModel::FetchUserInformation, std::move(request),
                             std::move(cancellationToken));
}

Engine::Task<UpdateUserInformationResponse>
VantorClient::UpdateUserInformation(UpdateUserInformationRequest request,
                                    Engine::CancellationToken cancellationToken)
{
    return SignedInOperation(&UpdateUserInformationModel::UpdateUserInformation, std::move(request),
                             std::move(cancellationToken));
}

Engine::Task<ValidatePaidCurrencyResponse>
VantorClient::ValidatePaidCurrencyForApple(ValidatePaidCurrencyForAppleRequest request,
                                           Engine::CancellationToken cancellationToken)
{
    return ValidatePaidCurrency(std::move(request), RequestId::New(), std::move(cancellationToken));
}

Engine::Task<ValidatePaidCurrencyResponse>
VantorClient::ValidatePaidCurrencyForAppleWithRequestId(std::string requestId,
                                                        ValidatePaidCurrencyForAppleRequest request,
                                                        Engine::CancellationToken cancellationToken)
{
    return ValidatePaidCurrency(std::move(request), std::move(requestId), std::move(cancellationToken));
}

Engine::Task<ValidatePaidCurrencyResponse>
VantorClient::ValidatePaidCurrencyForGoogle(ValidatePaidCurrencyForGoogleRequest request,
                                            Engine::CancellationToken cancellationToken)
{
    return ValidatePaidCurrency(std::move(request), RequestId::New(), std::move(cancellationToken));
}

Engine::Task<ValidatePaidCurrencyResponse>
VantorClient::ValidatePaidCurrencyForGoogleWithRequestId(std::string requestId,
                                                         ValidatePaidCurrencyForGoogleRequest request,
                                                         Engine::CancellationToken cancellationToken)
{
    return ValidatePaidCurrency(std::move(request), std::move(requestId), std::move(cancellationToken));
}

Engine::Task<TrackConsumeCurrencyResponse>
VantorClient::TrackConsumeCurrency(TrackConsumeCurrencyRequest request,
                                   Engine::CancellationToken cancellationToken)
{
    return TrackConsumeCurrencyWithRequestId(RequestId::New(), std::move(request),
                                             std::move(cancellationToken));
}

Engine::Task<TrackConsumeCurrencyResponse>
VantorClient::TrackConsumeCurrencyWithRequestId(std::string requestId, TrackConsumeCurrencyRequest request,
                                                Engine::CancellationToken cancellationToken)
{
    return StateChangingOperation(&TrackConsumeCurrencyModel::TrackConsumeCurrency, std::move(request),
                                  std::move(requestId), std::move(cancellationToken));
}

Engine::Task<TrackGetFreeCurrencyResponse>
VantorClient::TrackGetFreeCurrency(TrackGetFreeCurrencyRequest request,
                                   Engine::CancellationToken cancellationToken)
{
    return StateChangingOperation(&TrackGetFreeCurrencyModel::TrackGetFreeCurrency, std::move(request),
                                  RequestId::New(), std::move(cancellationToken));
}

Engine::Task<ReceiveFreeCurrencyResponse>
VantorClient::ReceiveFreeCurrency(ReceiveFreeCurrencyRequest request,
                                  Engine::CancellationToken cancellationToken)
{
    return StateChangingOperation(&ReceiveFreeCurrencyModel::ReceiveFreeCurrency, std::move(request),
                                  RequestId::New(), std::move(cancellationToken));
}

Engine::Task<PutMigrateDataResponse>
VantorClient::PutMigrateData(std::optional<PutMigrateDataRequest> request,
                             Engine::CancellationToken cancellationToken)
{
    return SignedIn<PutMigrateDataModel, PutMigrateDataResponse>(
        [requestId = RequestId::New()](const PutMigrateDataModel& model, UpdatablePolicy policy,
                                       PutMigrateDataRequest put, Engine::CancellationToken token)
        {
            return model.PutMigrateData(std::move(policy), put,
                                        static_cast<MigratePlatformId>(Config().PlatformId()), requestId,
                                        std::move(token));
        },
        request.value_or(PutMigrateDataRequest::Default()), std::move(cancellationToken),
        OperationKind::Identified);
}

Engine::Task<FetchMigrateDataResponse>
VantorClient::FetchMigrateData(FetchMigrateDataRequest request, Engine::CancellationToken cancellationToken)
{
    return SignedInOperation(&FetchMigrateDataModel::FetchMigrateData, std::move(request),
                             std::move(cancellationToken));
}

Engine::Task<DoDataMigrationResponse>
VantorClient::DoDataMigration(DoDataMigrationRequest request, Engine::CancellationToken cancellationToken)
{
    return DoDataMigrationWithRequestId(RequestId::New(), std::move(request), std::move(cancellationToken));
}

Engine::Task<DoDataMigrationResponse>
VantorClient::DoDataMigrationWithRequestId(std::string requestId, DoDataMigrationRequest request,
                                           Engine::CancellationToken cancellationToken)
{
    return StateChangingOperation(&DoDataMigrationModel::DoDataMigration, std::move(request),
                                  std::move(requestId), std::move(cancellationToken));
}

Engine::Task<TrackActionLogResponse> VantorClient::TrackActionLog(TrackActionLogRequest request,
                                                                  Engine::CancellationToken cancellationToken)
{
    return StateChangingOperation(&TrackActionLogModel::TrackActionLog, std::move(request), RequestId::New(),
                                  std::move(cancellationToken));
}

} // namespace ZQ::Vantor
