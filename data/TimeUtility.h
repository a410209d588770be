#pragma once

#include <compare>
#include <string_view>

namespace Tessel
{

// Version texts of the application ("1.4.2") and the checks that compare them.
class TimeUtility
{
public:
    struct AppVer
    {
        int Major = 0;
        int Minor = 0;
        int Patch = 0;
        auto operator<=>(const AppVer&) const = default;
    };

    // Major, minor and patch of "major.minor.patch": each is the first run of digits of its
    // dot-separated part ("v2" is 2); a missing or digitless part is 0, a huge one the int maximum.
    static AppVer ParseVer(std::string_view version);

    // Whether something limited to `target` and later is open to the application version
    // `current`: true when target is empty, "null", or not a version (no match of
    // "[0-9]..*[0-9]"); otherwise false exactly when current is lower than target.
    static bool IsUnlockTargetAppVer(std::string_view target, std::string_view current);
};

} // namespace Tessel
