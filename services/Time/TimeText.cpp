/*
 * Converts between Unix seconds and two text forms: plain numbers, as player rows store them, and
 * the dates of master data, which IsWithin compares with a time. Text that cannot be read gives 0
 * or no value instead of an exception.
 */
#include "services/Time/TimeText.h"

#include <charconv>
#include <chrono>

namespace Tessel
{

std::string TimeText::FromUnix(std::int64_t seconds)
{
    return std::to_string(seconds);
}

std::int64_t TimeText::ToUnix(std::string_view text)
{
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12a", an empty text and an overflowing number all give 0,
    // the same as "0".
    return error == std::errc() && last == end ? value : 0;
}

namespace
{
// Reads exactly `digits` digits at `position`.
std::optional<int> Digits(std::string_view text, std::size_t position, std::size_t digits)
{
    if (position + digits > text.size())
    {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = position; i < position + digits; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

std::optional<std::int64_t> TimeText::ParseDate(std::string_view text)
{
    // "2024-01-01 00:00:00"
    if (text.size() != 19 || (text[4] != '-' && text[4] != '/') || text[7] != text[4] || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
    {
        return std::nullopt;
    }
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    // Month and day are left to the calendar check below, which knows the length of each month.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
    {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                           std::chrono::day(*day)};
    // Refuses days that do not exist, such as 2023-02-29.
    if (!date.ok())
    {
        return std::nullopt;
    }
    const auto days = std::chrono::sys_days(date).time_since_epoch();
    // The text is read as UTC, with no zone shift: "1970-01-02 01:00:05" gives 86400 + 3600 + 5 =
    // 90005.
    return std::chrono::duration_cast<std::chrono::seconds>(days).count() + *hour * 3600 + *minute * 60 +
           *second;
}

bool TimeText::IsWithin(std::string_view startDate, std::string_view endDate, std::int64_t now)
{
    const auto start = ParseDate(startDate);
    const auto end = ParseDate(endDate);
    // Both ends belong to the period. A date that is empty or cannot be read sets no limit on its
    // side.
    return (!start || *start <= now) && (!end || now <= *end);
}

} // namespace Tessel
