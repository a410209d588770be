#pragma once

#include <string_view>

namespace Tessel
{

// The form of a migration id as the game server issues it: 1 to 32 characters of its
// alphabet, upper-case letters and digits without 0, 1, I and O. An id becomes a storage
// key and a file name, so anything else is refused before it is used.
class MigrationId
{
public:
    static constexpr std::size_t MaxLength = 32;
    static bool IsValid(std::string_view id);
    // A name for support and debug uploads: 1 to 64 letters, digits, '-' and '_'.
    static bool IsValidObjectName(std::string_view name);
};

} // namespace Tessel
