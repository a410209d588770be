#pragma once

#include <cstdint>
#include <string>

namespace Tessel
{

// This device's own issued migration, kept in the encrypted player preferences under "muk"
// (the user id shown with it), "mpk" (the migration id, the player's migration password) and
// "mlmk" (the upload time, Unix milliseconds). Setters change the preferences in memory;
// Save writes them. Main thread only.
class PlayerMigrationData
{
public:
    static std::string UserId();
    static void SetUserId(const std::string& userId);
    static std::string Password();
    static void SetPassword(const std::string& password);
    static std::int64_t LastModifiedBinary();
    static void SetLastModifiedBinary(std::int64_t value);

    // Forgets the three values and saves.
    static void Reset();
    static void Save();
};

} // namespace Tessel
