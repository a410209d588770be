#include "window/detail/LineBreaker.h"

#include <gtest/gtest.h>

namespace
{
// Every character one unit wide.
int CountCharacters(std::string_view text)
{
    int count = 0;
    for (unsigned char c : text)
    {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST(LineBreakerTest, BreaksJapaneseByItsRules)
{
    struct Case
    {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"あいうえお", 5, {"あいうえお"}},
        // No lone full stop, no line starting with the long mark or a small kana.
        {"あいうえお。", 5, {"あいうえ", "お。"}},
        {"ユーザー", 3, {"ユー", "ザー"}},
        {"あいうきゃく", 4, {"あいう", "きゃく"}},
        // An opening bracket goes down with what it opens; a closing one takes a character down.
        {"あい「うえ」お", 3, {"あい", "「う", "え」お"}},
        {"あい「うえ」お", 4, {"あい「う", "え」お"}},
        {"あいう「え」", 4, {"あいう", "「え」"}},
        // Latin words break at spaces; newlines always break.
        {"hello world", 8, {"hello", "world"}},
        {"ab\n\ncd", 5, {"ab", "", "cd"}},
        // A word longer than the line breaks inside it.
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"", 4, {""}},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(Engine::detail::BreakLines(test.text, test.width, CountCharacters), test.lines) << test.text;
    }
}

// Broken UTF-8 and widths below one character still end, with every byte kept.
TEST(LineBreakerTest, OddInputEndsAndKeepsEveryByte)
{
    const std::string text = "\xE3\x81\x82\xFF\x80、、、。。\xE3\x81";
    for (int width : {-5, 0, 1, 2, 100})
    {
        std::string joined;
        for (const auto& line : Engine::detail::BreakLines(text, width, CountCharacters))
        {
            joined += line;
        }
        EXPECT_EQ(joined, text) << width;
    }
}
} // namespace
