#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel
{

// The text forms of times in the player tables and master data.
class TimeText
{
public:
    // Unix seconds as decimal text, the form the player tables store.
    static std::string FromUnix(std::int64_t seconds);
    // Decimal text back to Unix seconds; text that is not a whole number reads as 0.
    static std::int64_t ToUnix(std::string_view text);
    // A master-data date "YYYY-MM-DD HH:MM:SS" (or "YYYY/MM/DD HH:MM:SS"), taken as UTC; nullopt for
    // an empty or malformed text.
    static std::optional<std::int64_t> ParseDate(std::string_view text);
    // Whether now lies within the dates; an empty or malformed date leaves that side open.
    static bool IsWithin(std::string_view startDate, std::string_view endDate, std::int64_t now);
};

} // namespace Tessel
