#pragma once

#include "engine/Tasks/Task.h"
#include "server_client/VantorClientConfig.h"

#include <string>

namespace Tessel
{

// The player's game-server account (player_account): the user id and login token kept between
// starts. The record is made at the first sign-in; until then the player has no account (other
// tools read a present record as an account). Reads and writes the player cache. Main thread
// only.
class PlayerAccountService
{
public:
    // The stored user id and login token; empty while the player has never registered.
    static std::string UserId();
    static std::string LoginToken();

    // Registers (when no account is stored) or logs in through the game-server client, then
    // stores the account the client holds. The account is stored also when the sign-in failed
    // after a registration, so the next start logs into the same account; the failure is rethrown.
    static Engine::Task<void> SignIn(ZQ::Vantor::VantorClientConfig config);

    // Keeps the client's current user id and login token in the record and saves it.
    static void StoreClientAccount();
    // Forgets the stored account (its login moved to another device): the next sign-in
    // registers a new one.
    static void Forget();
};

} // namespace Tessel
