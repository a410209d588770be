#pragma once

#include "data/PlayerCache.h"

#include <nlohmann/json.hpp>

namespace Tessel::Cli
{

// Keeps the game-server client's account, and the profile members an answer carries
// (DisplayableUserId, Nickname, LastLoginAt, GameStartAt), in the player's account record.
// Does nothing while the client knows no account. A failure to save is a CommandError whose
// text holds no value of the account.
void SaveAccount(PlayerCache& players, const nlohmann::ordered_json* answer);

} // namespace Tessel::Cli
