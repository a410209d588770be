/*
 * Checks how date texts and stored time texts turn into Unix seconds, and how open and closed
 * terms are judged.
 */
#include "services/Time/TimeText.h"

#include <gtest/gtest.h>

using namespace Tessel;

TEST(TimeTextTest, MasterDatesAndRecordTimesReadBack)
{
    // Unix times of the dates as `date -u -d "…" +%s` prints them.
    EXPECT_EQ(TimeText::ParseDate("2024-01-01 00:00:00"), 1704067200);
    EXPECT_EQ(TimeText::ParseDate("2099-12-31 23:59:59"), 4102444799);
    EXPECT_EQ(TimeText::ParseDate("2024/02/29 12:30:05"), 1709209805);
    // In turn: empty, a day the month lacks, no time, hour 24, a "T" separator and mixed date
    // separators.
    for (const char* bad : {"", "2024-02-30 00:00:00", "2024-01-01", "2024-01-01 24:00:00",
                            "2024-01-01T00:00:00", "2024-01/01 00:00:00"})
    {
        EXPECT_FALSE(TimeText::ParseDate(bad)) << bad;
    }
    EXPECT_TRUE(TimeText::IsWithin("", "", 0));
    // The start belongs to the term: 1704067200 is inside, one second earlier is not. An empty
    // bound leaves its side open.
    EXPECT_TRUE(TimeText::IsWithin("2024-01-01 00:00:00", "", 1704067200));
    EXPECT_FALSE(TimeText::IsWithin("2024-01-01 00:00:00", "", 1704067199));
    EXPECT_FALSE(TimeText::IsWithin("", "2024-01-01 00:00:00", 1704067201));

    EXPECT_EQ(TimeText::ToUnix(TimeText::FromUnix(1767225600)), 1767225600);
    EXPECT_EQ(TimeText::ToUnix("0"), 0);
    // Malformed text reads as 0 as a whole; the leading 12 is not kept.
    EXPECT_EQ(TimeText::ToUnix("12x"), 0);
    EXPECT_EQ(TimeText::ToUnix(""), 0);
}
