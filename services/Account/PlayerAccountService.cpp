/*
 * Keeps the stored account in step with the one the game-server client holds. SignIn passes the
 * stored id and token to the client, then StoreClientAccount copies the client's values back into
 * the player cache and saves them. A stored "0" is read as an empty string, so after Forget the
 * next SignIn passes empty values, as it does when there is no record.
 */
#include "services/Account/PlayerAccountService.h"

#include "data/DataModel.h"
#include "server_client/VantorClient.h"

namespace Tessel
{

namespace
{
// The column default, which a record made before the first registration would hold.
constexpr const char* Unknown = "0";

std::string Known(std::string PlayerAccount::*value)
{
    const auto& record = DataModel::PlayerCacheInstance().PlayerAccountEntity();
    return record && (*record).*value != Unknown ? (*record).*value : std::string();
}
} // namespace

std::string PlayerAccountService::UserId()
{
    return Known(&PlayerAccount::UserId);
}

std::string PlayerAccountService::LoginToken()
{
    return Known(&PlayerAccount::LoginToken);
}

void PlayerAccountService::StoreClientAccount()
{
    const auto account = ZQ::Vantor::VantorClient::Account();
    // An account with either part missing never overwrites the stored one.
    if (account.UserId().empty() || account.LoginToken().empty())
    {
        return;
    }
    auto& record = DataModel::PlayerCacheInstance().PlayerAccountEntity();
    // Unchanged values need no save, the usual case after a plain login.
    if (record && record->UserId == account.UserId() && record->LoginToken == account.LoginToken())
    {
        return;
    }
    if (!record)
    {
        record.emplace();
    }
    record->UserId = account.UserId();
    record->LoginToken = account.LoginToken();
    DataModel::PlayerCacheInstance().SavePlayerAccount();
}

void PlayerAccountService::Forget()
{
    auto& record = DataModel::PlayerCacheInstance().PlayerAccountEntity();
    if (!record)
    {
        return;
    }
    record->UserId = Unknown;
    record->LoginToken = Unknown;
    DataModel::PlayerCacheInstance().SavePlayerAccount();
}

Engine::Task<void> PlayerAccountService::SignIn(ZQ::Vantor::VantorClientConfig config)
{
    // The failure is held back so that the account is stored on both outcomes before the caller
    // sees the exception.
    std::exception_ptr failure;
    try
    {
        co_await ZQ::Vantor::VantorClient::Setup(std::move(config), UserId(), LoginToken());
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    StoreClientAccount();
    if (failure)
    {
        std::rethrow_exception(failure);
    }
}

} // namespace Tessel
