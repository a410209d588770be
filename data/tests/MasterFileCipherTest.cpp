/*
 * Checks the cipher that XORs each UTF-16 code unit of a UTF-8 text with a one-byte key. Fixed
 * pairs pin down single conversions, a second pass must restore the text, and the last test takes
 * the key from the shared settings, which it has to clean up afterwards.
 */
#include "data/MasterFileCipher.h"

#include "data/MasterDataException.h"
#include "engine/Files/Settings.h"

#include <gtest/gtest.h>

using namespace Tessel;

TEST(MasterFileCipherTest, EveryUtf16CodeUnitIsXoredWithTheKey)
{
    struct Case
    {
        const char* name;
        std::uint8_t key;
        std::string text;
        std::string expected;
    };
    // With key 0x20, 'A' (0x41) becomes 'a' (0x61) and '{' (0x7B) becomes '[' (0x5B).
    const Case cases[] = {
        {"ASCII stays ASCII", 0x20, "Ab{", "aB["},
        {"ASCII may become two bytes", 0x80, "a", "\xC3\xA1"},                    // U+0061 -> U+00E1
        {"two bytes may become ASCII", 0x80, "\xC3\xA1", "a"},                    // U+00E1 -> U+0061
        {"a zero unit", 0x41, "A", std::string(1, '\0')},                         // U+0041 -> U+0000
        {"three bytes keep the high byte", 0x01, "\xE3\x81\x82", "\xE3\x81\x83"}, // U+3042 -> U+3043
        // U+1F600 is D83D DE00; with 0x05: D838 DE05, which is U+1E205.
        {"each half of a surrogate pair", 0x05, "\xF0\x9F\x98\x80", "\xF0\x9E\x88\x85"},
        {"invalid bytes read as U+FFFD", 0x01, "\xFF", "\xEF\xBF\xBC"}, // U+FFFD -> U+FFFC
        {"a truncated sequence reads as U+FFFD", 0x00, "x\xE3\x81", "x\xEF\xBF\xBD"},
        {"output three times the input", 0x00, std::string(100, '\x80'),
         []
         {
             // Each stray 0x80 is replaced separately by a three-byte U+FFFD, so 100 bytes grow to
             // 300.
             std::string out;
             for (int i = 0; i < 100; ++i)
             {
                 out += "\xEF\xBF\xBD";
             }
             return out;
         }()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MasterFileCipher(c.key).Apply(c.text), c.expected);
    }
}

TEST(MasterFileCipherTest, ApplyingTwiceGivesTheTextBack)
{
    const std::string text = R"({"gameMaster":{"word":[[],["id","text"],[1,"ふわふわ 😀 café"]]}})";
    // The key changes just the low byte of a unit, so surrogates stay surrogates and valid text
    // survives both passes. Key 0 changes nothing.
    for (int key : {0x00, 0x01, 0x5A, 0x7F, 0x80, 0xFF})
    {
        SCOPED_TRACE(key);
        const MasterFileCipher cipher(static_cast<std::uint8_t>(key));
        const auto scrambled = cipher.Apply(text);
        if (key != 0)
        {
            EXPECT_NE(scrambled, text);
        }
        EXPECT_EQ(cipher.Apply(scrambled), text);
    }
}

TEST(MasterFileCipherTest, TheSettingReplacesTheBuiltInKeyAndMustBeOneByte)
{
    auto& settings = Engine::Settings::Instance();
    // The built-in key must not be 0, or the text would come back unchanged.
    EXPECT_NE(MasterFileCipher::FromSettings().Apply("{}"), "{}");

    settings.Set("master.xorKey", 0x21);
    EXPECT_EQ(MasterFileCipher::FromSettings().Apply("{}"), MasterFileCipher(0x21).Apply("{}"));
    // The nearest values outside 0 to 255. Cut to a byte they would pass as 0xFF and 0x00.
    for (int bad : {-1, 256})
    {
        settings.Set("master.xorKey", bad);
        EXPECT_THROW(MasterFileCipher::FromSettings(), MasterDataException);
    }
    // The settings are shared: a leftover 256 would make later FromSettings calls throw.
    settings.Set("master.xorKey", nullptr);
}
