/*
 * Pins the form body format byte by byte, since the encoder and decoder must agree on it exactly.
 * Escaping is checked for single bytes, then whole bodies are encoded and decoded, and last the
 * decoder's tolerance and refusals are tested.
 */
#include "server_client/Infrastructure/FormUrlEncoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

using ZQ::Vantor::Infrastructure::FormUrlEncoding;
using ZQ::Vantor::Infrastructure::StringDictionary;

TEST(FormUrlEncodingTest, EscapesEveryByteByTheTable)
{
    const std::string_view kept = "()*-._~";
    for (int byte = 0; byte < 256; ++byte)
    {
        const std::string text(1, static_cast<char>(byte));
        const bool stays =
            std::isalnum(byte) || (byte != 0 && kept.find(static_cast<char>(byte)) != std::string_view::npos);
        char escaped[4];
        // Hex digits are lower case and padded to two, so byte 10 becomes "%0a". The buffer holds
        // those three characters and the terminator.
        std::snprintf(escaped, sizeof escaped, "%%%02x", byte);
        EXPECT_EQ(FormUrlEncoding::Escape(text), stays ? text : std::string(escaped)) << "byte " << byte;
        EXPECT_EQ(FormUrlEncoding::Unescape(FormUrlEncoding::Escape(text)), text) << "byte " << byte;
    }
}

TEST(FormUrlEncodingTest, EncodesFieldsInInsertionOrderAndDecodesThemBack)
{
    StringDictionary fields;
    fields["Content-Type"] = "application/json";
    fields["td"] = "q+/w=";
    fields["lgtn"] = "%2B";
    fields["sgi"] = "";
    // Assigning to a present key replaces the value but keeps its place, so td stays second.
    fields["td"] = "replaced+/=";
    const auto body = FormUrlEncoding::Encode(fields);
    EXPECT_EQ(body, "Content-Type=application%2fjson&td=replaced%2b%2f%3d&lgtn=%252B&sgi=");

    const auto decoded = FormUrlEncoding::Decode(body);
    EXPECT_EQ(std::vector(decoded.begin(), decoded.end()), std::vector(fields.begin(), fields.end()));
    EXPECT_EQ(FormUrlEncoding::Encode({}), "");
}

TEST(FormUrlEncodingTest, DecodingAcceptsPlusAndUpperCaseAndRefusesBrokenEscapes)
{
    // The flag without "=" gets an empty value, and the gap in "&&" adds no field, which leaves
    // three.
    const auto fields = FormUrlEncoding::Decode("a=x+y%2F%2f&flag&&b=");
    EXPECT_EQ(fields.at("a"), "x y//");
    EXPECT_EQ(fields.at("flag"), "");
    EXPECT_EQ(fields.at("b"), "");
    EXPECT_EQ(fields.size(), 3u);
    for (const char* bad : {"a=%", "a=%2", "a=%zz"})
    {
        EXPECT_THROW(FormUrlEncoding::Decode(bad), std::invalid_argument) << bad;
    }
}
