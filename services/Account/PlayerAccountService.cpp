#include "services/Account/PlayerAccountService.h"

#include "services/Player/PlayerRecord.h"
#include "server_client/VantorClient.h"

namespace Tessel
{

namespace
{
// The column default: a record made before the first registration holds "0".
constexpr const char* Unknown = "0";

PlayerAccount& Record()
{
    return EnsurePlayerRecord(DataModel::PlayerCacheInstance().PlayerAccountEntity(),
                              &PlayerCache::SavePlayerAccount);
}

std::string Known(const std::string& value)
{
    return value == Unknown ? std::string() : value;
}
} // namespace

void PlayerAccountService::Initialize()
{
    EnsurePlayerRecord(DataModel::PlayerCacheInstance().PlayerAccountEntity(),
                       &PlayerCache::SavePlayerAccount);
}

std::string PlayerAccountService::UserId()
{
    return Known(Record().UserId);
}

std::string PlayerAccountService::LoginToken()
{
    return Known(Record().LoginToken);
}

void PlayerAccountService::StoreClientAccount()
{
    const auto account = ZQ::Vantor::VantorClient::Account();
    if (account.UserId().empty() || account.LoginToken().empty())
    {
        return;
    }
    auto& record = Record();
    if (record.UserId == account.UserId() && record.LoginToken == account.LoginToken())
    {
        return;
    }
    record.UserId = account.UserId();
    record.LoginToken = account.LoginToken();
    DataModel::PlayerCacheInstance().SavePlayerAccount();
}

Engine::Task<void> PlayerAccountService::SignIn(ZQ::Vantor::VantorClientConfig config)
{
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
