#pragma once

#include <optional>
#include <string>

namespace Tessel
{

// A redeem sent to the game server whose outcome is not known yet (every attempt failed
// without a definite answer). Kept in the encrypted player preferences until it completes:
// the operation's request id, what the player entered, and the session the call was made
// with (this device's own user id, login token and access token), so that the same call can
// be sent again, also after a restart, and the server answers it with its stored answer once
// it was applied. Main thread only.
struct PendingMigrationRedeem
{
    std::string RequestId;
    std::string UserId;   // entered: the user id shown on the old device
    std::string Password; // entered: the migration id
    std::string OwnUserId;
    std::string OwnLoginToken;
    std::string AccessToken;

    // The kept redeem; nullopt when none is pending (or its record is incomplete).
    static std::optional<PendingMigrationRedeem> Load();
    // Keeps this redeem and saves the preferences.
    void Save() const;
    // Forgets the kept redeem and saves.
    static void Clear();
};

} // namespace Tessel
