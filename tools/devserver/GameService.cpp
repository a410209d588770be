/*
 * Sends one call's path and form through a fixed routing table to its handler, under one mutex and
 * one store transaction, so the call's changes are kept together or not at all. For a
 * state-changing route with a request id, a stored answer is looked up first; without one the
 * handler runs and its answer is stored in the same transaction. A ServerError on the way becomes
 * an error answer and the transaction rolls back. Handlers reach the store, catalog and encryptor
 * through the ApiCall built for that call.
 */
#include "tools/devserver/GameService.h"

#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "tools/devserver/ServerError.h"
#include "tools/devserver/detail/AccountCalls.h"
#include "tools/devserver/detail/ActionLogCalls.h"
#include "tools/devserver/detail/ApiCall.h"
#include "tools/devserver/detail/CurrencyCalls.h"
#include "tools/devserver/detail/MigrationCalls.h"
#include "tools/devserver/detail/TokenDigest.h"

#include <algorithm>
#include <chrono>

namespace Tessel::DevServer
{

using ZQ::Vantor::Domain::RequestParamKey;
using ZQ::Vantor::Domain::ResponseParamKey;
using ZQ::Vantor::Infrastructure::StringDictionary;

namespace
{
struct Route
{
    std::string_view path;
    void (*handle)(detail::ApiCall&);
    // Consulted just for forced expiry: register and login leave it false, so expireToken does not
    // stop them.
    bool carriesToken;
    // Applied once per request id: a repeat is answered with the stored answer.
    bool changesState;
};

// Paths match whole and case-sensitively. Where the last flag is false the request id is not even
// read, so a repeat of such a call runs its handler again.
constexpr Route Routes[] = {
    {"/api/rgt", &detail::AccountCalls::Register, false, false},
    {"/api/lgn", &detail::AccountCalls::Login, false, false},
    {"/api/gtu", &detail::AccountCalls::FetchUserInformation, true, false},
    {"/api/stu", &detail::AccountCalls::UpdateUserInformation, true, false},
    {"/api/vd", &detail::CurrencyCalls::ValidatePaidCurrency, true, true},
    {"/api/sp", &detail::CurrencyCalls::ConsumeCurrency, true, true},
    {"/api/afc", &detail::CurrencyCalls::GetFreeCurrency, true, true},
    {"/api/rvfc", &detail::CurrencyCalls::ReceiveFreeCurrency, true, true},
    {"/api/mrg", &detail::MigrationCalls::PutMigrateData, true, true},
    {"/api/mad", &detail::MigrationCalls::FetchMigrateData, true, false},
    {"/api/mmg", &detail::MigrationCalls::DoDataMigration, true, true},
    {"/api/act", &detail::ActionLogCalls::TrackActionLog, true, true},
};

constexpr std::size_t MaxRequestIdLength = 64;

// The call's request id; empty when it sends none.
std::string RequestIdOf(const detail::ApiCall& call)
{
    auto requestId = call.Plain(RequestParamKey::Rqid);
    // Bytes are counted, not characters: 64 pass, 65 are refused before the store is searched.
    if (requestId.size() > MaxRequestIdLength)
    {
        throw ServerError(ErrorType::InternalServerError, "field \"rqid\" is too long");
    }
    return requestId;
}

nlohmann::ordered_json ErrorAnswer(ErrorType code, std::string_view message)
{
    return {{ResponseParamKey::ErrCode, static_cast<int>(code)}, {ResponseParamKey::ErrMsg, message}};
}
} // namespace

// The encryptor is built from _settings because the parameter has been moved from by then; this
// relies on _settings being declared before _encryptor. The store is held by reference and must
// outlive the service.
GameService::GameService(StateStore& store, Catalog catalog, ServiceSettings settings)
    : _store(store), _catalog(std::move(catalog)), _settings(std::move(settings)),
      _encryptor(_settings.ivLength, _settings.serverKey)
{
}

std::optional<nlohmann::ordered_json> GameService::Handle(std::string_view path, const StringDictionary& form,
                                                          bool expireToken)
{
    const auto* route = std::find_if(std::begin(Routes), std::end(Routes),
                                     [path](const Route& candidate) { return candidate.path == path; });
    if (route == std::end(Routes))
    {
        return std::nullopt;
    }
    // Declared before the transaction, so it is released after it: a rollback in the transaction's
    // destructor still runs under the lock. The store has one connection, and SQLite refuses a
    // BEGIN inside an open transaction.
    std::lock_guard lock(_mutex);
    StateStore::Transaction transaction(_store);
    detail::ApiCall call(form, _encryptor, _store, _catalog, Now(), _settings.tokenLifetimeSeconds);
    try
    {
        const auto requestId = route->changesState ? RequestIdOf(call) : std::string();
        // A repeat is answered before any fault: it applies nothing.
        if (!requestId.empty() && Reanswer(call, path, requestId))
        {
            transaction.Commit();
            return call.Answer();
        }
        if (expireToken && route->carriesToken)
        {
            ExpireToken(call);
            // The caller gets an error, yet this must be committed: without it the rollback would
            // bring the dropped token back.
            transaction.Commit();
            return ErrorAnswer(ErrorType::TokenError, "access token has expired");
        }
        route->handle(call);
        // Stored before the commit, so the changes and the answer that proves them land together.
        // A handler that throws skips this, which leaves the request id free for another try.
        if (!requestId.empty())
        {
            StoreAnswer(call, path, requestId);
        }
    }
    catch (const ServerError& e)
    {
        // Returning from here without Commit is what undoes the handler's writes.
        auto answer = ErrorAnswer(e.Code(), e.what());
        if (e.Params().is_array())
        {
            answer[std::string(ResponseParamKey::Params)] = _encryptor.Encrypt(e.Params().dump());
        }
        return answer;
    }
    transaction.Commit();
    return call.Answer();
}

void GameService::ExpireToken(detail::ApiCall& call)
{
    try
    {
        auto user = call.Authenticate();
        user.accessTokenDigest.clear();
        _store.UpdateUser(user);
    }
    catch (const ServerError&)
    {
        // The token was not valid to begin with; the answer is the same.
    }
}

bool GameService::Reanswer(detail::ApiCall& call, std::string_view path, const std::string& requestId)
{
    std::string userId;
    try
    {
        userId = call.Decrypted(RequestParamKey::Td);
    }
    catch (const ServerError&)
    {
        // Without a readable user id there is no key to search by; the call goes on as a first one
        // and its handler judges it.
        return false;
    }
    const auto stored = _store.FindRequestAnswer(userId, requestId);
    if (!stored)
    {
        return false;
    }
    // The key is user and request id without the path, so one id sent to two paths meets the same
    // row and is refused here.
    if (stored->path != path)
    {
        throw ServerError(ErrorType::InternalServerError, "the request id belongs to another call");
    }
    // An empty stored digest is the column default, as in rows from before the column existed;
    // those skip the comparison.
    if (!stored->parametersDigest.empty() && stored->parametersDigest != call.ParametersDigest())
    {
        throw ServerError(ErrorType::InternalServerError, "the request id was used with other parameters");
    }
    // Only the session that owns the answer gets it again: the caller with the token it made
    // the call with, as long as the token the answer handed out is still the holder's current
    // one and was never used (so the answer was lost and nothing replaced that token since),
    // or the holder's live session with its current, unexpired token. A stale token never
    // gets a new one.
    const auto digest = detail::TokenDigest::Of(call.Plain(RequestParamKey::Tn));
    auto holder = _store.FindUser(stored->tokenHolder);
    if (!holder)
    {
        throw ServerError(ErrorType::InternalServerError, "the answered account no longer exists");
    }
    const bool madeTheCall = digest == stored->callerTokenDigest && !stored->issuedTokenDigest.empty() &&
                             holder->accessTokenDigest == stored->issuedTokenDigest &&
                             !holder->accessTokenUsed;
    // With a lifetime of 3600 and a token issued at 1000, a repeat at 4599 passes and one at 4600
    // does not.
    const bool liveSession = userId == holder->userId && digest == holder->accessTokenDigest &&
                             call.Now() - holder->tokenIssuedAt < _settings.tokenLifetimeSeconds;
    // ExpireToken leaves an empty digest on the account, so an empty one from the caller must be
    // turned away before it can equal that.
    if (digest.empty() || !(madeTheCall || liveSession))
    {
        throw ServerError(ErrorType::TokenError, "access token is not valid");
    }
    call.Reanswer(nlohmann::json::parse(stored->answer), *holder);
    _store.UpdateUser(*holder);
    // Moves the row on to the newest token. If this answer is lost too, the next repeat is
    // compared with the token just issued; the old digest would no longer match the holder's.
    _store.UpdateRequestAnswerToken(userId, requestId, detail::TokenDigest::Of(call.IssuedToken()));
    return true;
}

void GameService::StoreAnswer(const detail::ApiCall& call, std::string_view path,
                              const std::string& requestId)
{
    // The caller's id and the token holder are kept apart because they can differ: Reanswer
    // searches by the first and renews the token of the second.
    _store.InsertRequestAnswer({
        .userId = call.Decrypted(RequestParamKey::Td),
        .requestId = requestId,
        .path = std::string(path),
        .callerTokenDigest = detail::TokenDigest::Of(call.Plain(RequestParamKey::Tn)),
        .answer = call.StoredAnswer().dump(),
        .tokenHolder = call.TokenHolder(),
        .answeredAt = call.Now(),
        .issuedTokenDigest = detail::TokenDigest::Of(call.IssuedToken()),
        .parametersDigest = call.ParametersDigest(),
    });
}

nlohmann::ordered_json GameService::MalformedRequestAnswer(std::string_view message)
{
    return ErrorAnswer(ErrorType::InternalServerError, message);
}

std::int64_t GameService::Now() const
{
    if (_settings.clock)
    {
        return _settings.clock();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace Tessel::DevServer
