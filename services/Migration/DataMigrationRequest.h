#pragma once

#include <cstdint>
#include <string>

namespace Tessel
{

// What the player enters on the new device: the user id shown on the old device and the
// migration id (the migration password).
struct DataMigrationRequest
{
    std::string UserId;
    std::string Password;
};

// This device's issued migration, as shown to the player.
struct DataMigrationInformation
{
    std::string UserId;
    std::string Password;
    // Upload time, Unix milliseconds; 0 when nothing was uploaded.
    std::int64_t LastModifiedBinary = 0;
};

} // namespace Tessel
