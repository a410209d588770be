/*
 * Feeds version texts to the parser and to the unlock check, each through a table of cases.
 * SCOPED_TRACE puts the case's text into a failure message, because the loop's line number is the
 * same for each case.
 */
#include "data/TimeUtility.h"

#include <gtest/gtest.h>

using namespace Tessel;

TEST(TimeUtilityTest, ParseVerReadsTheFirstNumberOfEachOfThreeParts)
{
    struct Case
    {
        const char* text;
        TimeUtility::AppVer expected;
    };
    // Missing or empty parts read as 0, a fourth part is dropped, and a number too big for an int
    // stops at the largest one, 2147483647.
    const Case cases[] = {
        {"1.4.2", {1, 4, 2}},
        {"10.0", {10, 0, 0}},
        {"v2.3.1-beta", {2, 3, 1}},
        {"1.2.3.4", {1, 2, 3}},
        {"", {0, 0, 0}},
        {"1..9", {1, 0, 9}},
        {"99999999999.1", {2147483647, 1, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeUtility::ParseVer(c.text), c.expected);
    }
}

TEST(TimeUtilityTest, IsUnlockTargetAppVerComparesMajorThenMinorThenPatch)
{
    struct Case
    {
        const char* target;
        const char* current;
        bool unlocked;
    };
    // Parts compare as numbers, so 1.9.0 is below 1.10.0. A lone "10" is no version as a target,
    // yet a lone "2" as the current version reads as 2.0.0.
    const Case cases[] = {
        // No target, or a target that is no version, unlocks every version.
        {"", "0.0.1", true},
        {"null", "0.0.1", true},
        {"10", "1.0.0", true},
        {"abc", "1.0.0", true},
        {"1.", "0.1.0", true},
        // Versions.
        {"1.2.3", "1.2.3", true},
        {"1.2.3", "1.2.4", true},
        {"1.2.3", "1.2.2", false},
        {"1.2.3", "1.3.0", true},
        {"1.2.3", "1.1.9", false},
        {"1.2.3", "2.0.0", true},
        {"1.2.3", "0.9.9", false},
        {"1.10.0", "1.9.0", false},
        {"2.0", "1.99.99", false},
        {"2.0", "2", true},
        {"v1.5", "1.5.0", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.target) + " / " + c.current);
        EXPECT_EQ(TimeUtility::IsUnlockTargetAppVer(c.target, c.current), c.unlocked);
    }
}
