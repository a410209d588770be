#include "data/TimeUtility.h"

#include <charconv>
#include <limits>
#include <regex>
#include <string>

namespace Tessel
{

namespace
{
int FirstNumber(std::string_view part)
{
    const auto begin = part.find_first_of("0123456789");
    if (begin == std::string_view::npos)
    {
        return 0;
    }
    const auto end = std::min(part.find_first_not_of("0123456789", begin), part.size());
    int value = 0;
    auto [_, error] = std::from_chars(part.data() + begin, part.data() + end, value);
    return error == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : value;
}
} // namespace

TimeUtility::AppVer TimeUtility::ParseVer(std::string_view version)
{
    int parts[3]{};
    for (int& part : parts)
    {
        const auto dot = version.find('.');
        part = FirstNumber(version.substr(0, dot));
        version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

bool TimeUtility::IsUnlockTargetAppVer(std::string_view target, std::string_view current)
{
    static const std::regex versionPattern("[0-9]..*[0-9]");
    if (target.empty() || target == "null" || !std::regex_search(std::string(target), versionPattern))
    {
        return true;
    }
    return ParseVer(current) >= ParseVer(target);
}

} // namespace Tessel
