/*
 * Tests text by its length and by a fixed set of allowed characters, so "AB2" passes as a
 * migration id while "AB0", "ab2" and empty text fail.
 */
#include "services/Migration/MigrationId.h"

namespace Tessel
{

bool MigrationId::IsValid(std::string_view id)
{
    constexpr std::string_view Alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    return !id.empty() && id.size() <= MaxLength && id.find_first_not_of(Alphabet) == std::string_view::npos;
}

bool MigrationId::IsValidObjectName(std::string_view name)
{
    constexpr std::string_view Allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    return !name.empty() && name.size() <= 64 && name.find_first_not_of(Allowed) == std::string_view::npos;
}

} // namespace Tessel
