#include "StoredAccount.h"

#include "server_client/VantorClient.h"

namespace Tessel::Cli
{

using ZQ::Vantor::VantorClient;

void SaveAccount(PlayerCache& players, const nlohmann::ordered_json* answer)
{
    const auto account = VantorClient::Account();
    if (account.UserId().empty() && account.LoginToken().empty())
    {
        return;
    }
    auto& record = players.PlayerAccountEntity();
    if (!record)
    {
        record.emplace();
    }
    record->UserId = account.UserId();
    record->LoginToken = account.LoginToken();
    if (answer)
    {
        const auto copy = [answer](const char* member, std::string& target)
        {
            if (answer->contains(member))
            {
                target = (*answer)[member].get<std::string>();
            }
        };
        copy("DisplayableUserId", record->DisplayableUserId);
        copy("Nickname", record->NickName);
        copy("LastLoginAt", record->LastLoginAt);
        copy("GameStartAt", record->GameStartAt);
    }
    players.SavePlayerAccount();
}

} // namespace Tessel::Cli
