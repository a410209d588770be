/*
 * Pins down the text helpers by examples, above all their edge cases: missing separators, empty
 * text, bytes outside ASCII and numbers out of range.
 */
#include "server_client/Domain/StringExtension.h"

#include <gtest/gtest.h>

using ZQ::Vantor::Domain::StringExtension;

TEST(StringExtensionTest, SplitLastTakesWhatFollowsTheLastComma)
{
    // Text without a comma comes back whole, and a trailing comma gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"token,user,42", "42"}, {"42", "42"}, {"abc,", ""}, {",x", "x"}, {"", ""},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(StringExtension::SplitLast(text), expected) << text;
    }
}

TEST(StringExtensionTest, AppendTokenPutsTheTokenFirst)
{
    EXPECT_EQ(StringExtension::AppendToken(5, "abc"), "abc,5");
    EXPECT_EQ(StringExtension::AppendToken(-12L, "user"), "user,-12");
    // A comma in the value is not escaped: SplitLast would get only 1 back from tok,m,1.
    EXPECT_EQ(StringExtension::AppendToken(std::string("m,1"), "tok"), "tok,m,1");
    EXPECT_EQ(StringExtension::AppendToken("x", ""), ",x");
}

TEST(StringExtensionTest, UrlEncodeKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(StringExtension::UrlEncode("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(StringExtension::UrlEncode("AZaz09-._~"), "AZaz09-._~");
    // Encoding goes byte by byte: é is C3 A9 in UTF-8 and so becomes two escapes.
    EXPECT_EQ(StringExtension::UrlEncode("/=?&%é"), "%2F%3D%3F%26%25%C3%A9");
    EXPECT_EQ(StringExtension::UrlEncode(""), "");
}

TEST(StringExtensionTest, NumbersParseWholeTextsOnly)
{
    EXPECT_EQ(StringExtension::ToInt("-2147483648"), -2147483648LL);
    EXPECT_EQ(StringExtension::ToLong("1700000000123"), 1700000000123LL);
    for (const char* bad : {"", "12a", " 1", "1.5", "abc"})
    {
        EXPECT_THROW(StringExtension::ToInt(bad), std::invalid_argument) << bad;
    }
    // One above the largest 32-bit value: well-formed but too large is told apart from malformed
    // text by the exception type.
    EXPECT_THROW(StringExtension::ToInt("2147483648"), std::out_of_range);
    EXPECT_THROW(StringExtension::ToLong("9223372036854775808"), std::out_of_range);
}

TEST(StringExtensionTest, ToBase64StringEncodesUtf8Bytes)
{
    EXPECT_EQ(StringExtension::ToBase64String("abc"), "YWJj");
    EXPECT_EQ(StringExtension::ToBase64String("ab"), "YWI=");
    EXPECT_EQ(StringExtension::ToBase64String("é"), "w6k=");
    EXPECT_EQ(StringExtension::ToBase64String(""), "");
}
