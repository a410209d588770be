#include "tools/devserver/GameService.h"

#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "tools/devserver/ServerError.h"
#include "tools/devserver/detail/AccountCalls.h"
#include "tools/devserver/detail/ActionLogCalls.h"
#include "tools/devserver/detail/ApiCall.h"
#include "tools/devserver/detail/CurrencyCalls.h"
#include "tools/devserver/detail/MigrationCalls.h"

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
    bool carriesToken;
};

constexpr Route Routes[] = {
    {"/api/rgt", &detail::AccountCalls::Register, false},
    {"/api/lgn", &detail::AccountCalls::Login, false},
    {"/api/gtu", &detail::AccountCalls::FetchUserInformation, true},
    {"/api/stu", &detail::AccountCalls::UpdateUserInformation, true},
    {"/api/vd", &detail::CurrencyCalls::ValidatePaidCurrency, true},
    {"/api/sp", &detail::CurrencyCalls::ConsumeCurrency, true},
    {"/api/afc", &detail::CurrencyCalls::GetFreeCurrency, true},
    {"/api/rvfc", &detail::CurrencyCalls::ReceiveFreeCurrency, true},
    {"/api/mrg", &detail::MigrationCalls::PutMigrateData, true},
    {"/api/mad", &detail::MigrationCalls::FetchMigrateData, true},
    {"/api/mmg", &detail::MigrationCalls::DoDataMigration, true},
    {"/api/act", &detail::ActionLogCalls::TrackActionLog, true},
};

nlohmann::ordered_json ErrorAnswer(ErrorType code, std::string_view message)
{
    return {{ResponseParamKey::ErrCode, static_cast<int>(code)}, {ResponseParamKey::ErrMsg, message}};
}
} // namespace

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
    std::lock_guard lock(_mutex);
    if (expireToken && route->carriesToken)
    {
        return ExpireToken(form);
    }
    StateStore::Transaction transaction(_store);
    detail::ApiCall call(form, _encryptor, _store, _catalog, Now(), _settings.tokenLifetimeSeconds);
    try
    {
        route->handle(call);
    }
    catch (const ServerError& e)
    {
        auto answer = ErrorAnswer(e.Code(), e.what());
        if (e.Params().is_array())
        {
            answer[std::string(ResponseParamKey::Params)] = _encryptor.Encrypt(e.Params().dump());
        }
        return answer;
    }
    transaction.Commit();
    return std::move(call.Answer());
}

nlohmann::ordered_json GameService::ExpireToken(const StringDictionary& form)
{
    StateStore::Transaction transaction(_store);
    detail::ApiCall call(form, _encryptor, _store, _catalog, Now(), _settings.tokenLifetimeSeconds);
    try
    {
        auto user = call.Authenticate();
        user.accessTokenDigest.clear();
        _store.UpdateUser(user);
        transaction.Commit();
    }
    catch (const ServerError&)
    {
        // The token was not valid to begin with; the answer is the same.
    }
    return ErrorAnswer(ErrorType::TokenError, "access token has expired");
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
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace Tessel::DevServer
