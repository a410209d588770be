/*
 * Copies the server client's current account into the player's cached record and writes that
 * record to the local database. The record is created if there is none and otherwise edited in
 * place, so fields that are not touched keep their values. A database failure is reported by its
 * code alone.
 */
#include "StoredAccount.h"

#include "CommandContext.h"

#include "data/DatabaseException.h"
#include "server_client/VantorClient.h"

#include <fmt/format.h>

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
        // A member missing from the answer leaves the stored value alone, so a partial answer
        // erases nothing. A member that is present must be a string; otherwise the JSON library
        // throws before anything is saved.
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
    try
    {
        players.SavePlayerAccount();
    }
    catch (const DatabaseException& error)
    {
        // The database's own text may quote the statement and with it the account's values.
        throw CommandError(1, fmt::format("The account could not be saved in the local database (SQLite code {})",
                                          error.Code()));
    }
}

} // namespace Tessel::Cli
