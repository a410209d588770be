#include "server_client/Domain/Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

using ZQ::Vantor::Domain::Utf8;

TEST(Utf8Test, WellFormedTextIsAcceptedAndEveryKindOfMalformedByteRefused)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ascii", true},
        {"ニックネーム", true},
        {"\xF0\x9F\x98\x80", true},          // U+1F600
        {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF
        {std::string("nul\0byte", 8), true}, // NUL is a character
        {"\x80", false},                     // a continuation byte alone
        {"\xC3", false},                     // cut short
        {"\xC0\xAF", false},                 // overlong "/"
        {"\xE0\x80\xAF", false},             // overlong, three bytes
        {"\xED\xA0\x80", false},             // a surrogate
        {"\xF4\x90\x80\x80", false},         // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"ok\xE3\x81", false},
    };
    for (const auto& [text, valid] : cases)
    {
        EXPECT_EQ(Utf8::IsValid(text), valid)
            << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
}

TEST(Utf8Test, AgreesWithTheJsonParsersOwnCheckOnRandomBytes)
{
    // The JSON reader checks the UTF-8 of its strings on its own; random byte strings without
    // quotes, backslashes and control characters are read by both.
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> byte(0x20, 0xFF);
    std::uniform_int_distribution<int> length(0, 12);
    int valid = 0;
    for (int i = 0; i < 20000; ++i)
    {
        std::string text;
        for (int n = length(random); n > 0; --n)
        {
            auto c = static_cast<char>(byte(random));
            // Lead bytes of multi-byte forms more often, so that well-formed ones come up.
            if (c == '"' || c == '\\')
            {
                c = '\xE3';
            }
            text += c;
        }
        const bool accepted = nlohmann::json::accept("\"" + text + "\"");
        ASSERT_EQ(Utf8::IsValid(text), accepted) << i;
        valid += accepted;
    }
    EXPECT_GT(valid, 1000);
}
