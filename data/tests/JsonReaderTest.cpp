/*
 * Feeds JSON texts to the pull reader in pieces and checks the result against nlohmann's parser or
 * an expected error. Pieces hands out the text, ReadValue walks the reader and rebuilds the
 * document by recursion, and ErrorOf turns a refusal into its message. The calls keep the reader's
 * order: begin a container, ask for the next member or element, consume its value, and repeat
 * until the answer is false. ExpectEnd comes last, because text after a complete value is found
 * there.
 */
#include "data/detail/JsonReader.h"

#include "data/MasterDataException.h"
#include "engine/tests/support/TextDamage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

using namespace Tessel;
using detail::JsonKind;
using detail::JsonReader;
using detail::JsonScalar;
using ::testing::HasSubstr;

namespace
{
// The text in pieces of `size` bytes.
JsonReader::Source Pieces(const std::string& text, std::size_t size)
{
    // The position is shared, so copies of the returned source go on from the same place. The text
    // itself is captured by reference and must outlive the reader.
    auto at = std::make_shared<std::size_t>(0);
    return [&text, size, at]
    {
        // Once the position reaches the end, substr gives an empty piece, which tells the reader
        // that no more text follows.
        const auto piece = std::string_view(text).substr(std::min(*at, text.size()), size);
        *at += piece.size();
        return piece;
    };
}

// Reads any document back into nlohmann's form, through the pull interface only.
nlohmann::json ReadValue(JsonReader& json)
{
    // Peek does not consume the value: each branch still has to take it with a Begin call or
    // ReadScalar.
    switch (json.Peek())
    {
    case JsonKind::Object:
    {
        auto object = nlohmann::json::object();
        json.BeginObject();
        // NextMember stops in front of the value, so the body must consume it before the next
        // call. A repeated key overwrites the earlier value, as in nlohmann's parser, which keeps
        // the two results comparable.
        for (std::string key; json.NextMember(key);)
        {
            object[key] = ReadValue(json);
        }
        return object;
    }
    case JsonKind::Array:
    {
        auto array = nlohmann::json::array();
        json.BeginArray();
        while (json.NextElement())
        {
            array.push_back(ReadValue(json));
        }
        return array;
    }
    default:
    {
        JsonScalar scalar;
        json.ReadScalar(scalar);
        if (scalar.Kind == JsonKind::String)
        {
            return scalar.Text;
        }
        // Strings arrive unescaped, but numbers, true, false and null arrive as spelled. Parsing
        // that spelling gives the same integer or floating type as in the expected document.
        return nlohmann::json::parse(scalar.Text);
    }
    }
}

// Returns the message of the refusal. Pieces of three bytes split most tokens, and ExpectEnd stays
// inside the try so that trailing text, as in "[] x", is reported too.
std::string ErrorOf(const std::string& text)
{
    try
    {
        JsonReader json(Pieces(text, 3), "file.json");
        ReadValue(json);
        json.ExpectEnd();
    }
    catch (const MasterDataException& e)
    {
        return e.what();
    }
    // None of the expected messages is part of this text, so a document wrongly accepted fails its
    // case.
    return "(no error)";
}
} // namespace

TEST(JsonReaderTest, ReadsTheSameDocumentWhateverThePiecesAre)
{
    // nlohmann's parser is the independent reader of the same text.
    const std::string text = R"( {"gameMaster": {"word": [["x", {"deep": [[[]], {}]}], ["id", "text"],
        [1, "a\"b\\c\/d\b\f\n\r\t"], [-0, "\u0000 \u00e9 \u3075 \ud83d\ude00 ふ😀"], [2.5e-3, true],
        [1E+2, false], [-12, null]]}, "other": [] } )";
    const auto expected = nlohmann::json::parse(text);
    // Size 1 cuts every escape, number and multi-byte character apart; text.size() delivers
    // everything in a single piece.
    for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{7}, text.size()})
    {
        SCOPED_TRACE(size);
        JsonReader json(Pieces(text, size), "file.json");
        EXPECT_EQ(ReadValue(json), expected);
        json.ExpectEnd();
    }
}

TEST(JsonReaderTest, SkipsValuesOfAnyDepthAndRefusesNestingPastTheLimit)
{
    // These MaxDepth - 1 arrays sit inside the outer one, so exactly MaxDepth levels are open at
    // the deepest point, which must still be accepted.
    const std::string nested =
        std::string(JsonReader::MaxDepth - 1, '[') + std::string(JsonReader::MaxDepth - 1, ']');
    // The "]" inside the string must not count as a closing bracket while the object is skipped.
    const std::string text = "[" + nested + ", {\"a\": {\"b\": [1, \"]\"]}}, 7]";
    JsonReader json(Pieces(text, 5), "file.json");
    json.BeginArray();
    ASSERT_TRUE(json.NextElement());
    json.SkipValue();
    ASSERT_TRUE(json.NextElement());
    json.SkipValue();
    ASSERT_TRUE(json.NextElement());
    JsonScalar seven;
    json.ReadScalar(seven);
    EXPECT_EQ(seven.Text, "7");
    EXPECT_TRUE(seven.IsInteger());
    EXPECT_FALSE(json.NextElement());
    json.ExpectEnd();

    // The brackets are never closed, so the depth has to be refused on the way down, before the
    // end of the text is reached and before ReadValue recurses any further.
    EXPECT_THAT(ErrorOf(std::string(100'000, '[')), HasSubstr("nested deeper than 512"));
}

TEST(JsonReaderTest, TextThatIsNotJsonIsRefusedWithItsOffset)
{
    // Offsets count bytes from 0: in "[1,]" the bracket found instead of a value is byte 3. In
    // "01" the zero is a complete number, so the 1 at byte 1 is text after the end.
    const struct
    {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "unexpected end at byte 0"},
        {"[1, 2", "unexpected end at byte 5"},
        {"[1,]", "a value expected at byte 3"},
        {"[1 2]", "',' expected at byte 3"},
        {"{\"a\" 1}", "':' expected at byte 5"},
        {"{1: 2}", "a member name expected at byte 1"},
        {"\"abc", "unterminated string"},
        {"\"a\tb\"", "a control character inside a string at byte 2"},
        {"\"\\x\"", "an unknown escape"},
        {"\"\\u12G4\"", "four hexadecimal digits expected"},
        {"\"\\udc00\"", "a lone low surrogate"},
        {"\"\\ud800x\"", "a high surrogate without its low half"},
        {"\"\\ud800\\u0041\"", "a high surrogate without its low half"},
        {"01", "text after the end of the document at byte 1"},
        {"-", "a digit expected"},
        {"1.", "a digit expected"},
        {"1e+", "a digit expected"},
        {"tru", "unexpected end"},
        {"nul1", "a value expected"},
        {"[] x", "text after the end of the document at byte 3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto error = ErrorOf(c.text);
        EXPECT_THAT(error, HasSubstr("file.json: the master file is not valid JSON: "));
        EXPECT_THAT(error, HasSubstr(c.error));
    }
}

TEST(JsonReaderTest, RandomlyDamagedDocumentsAreReadOrRefusedNeverMisread)
{
    // ASCII only: the reader takes the cipher's output, which is always valid UTF-8.
    const std::string valid = R"({"gameMaster": {"word": [[], ["id", "keyword", "text"],
        [1, "a\u0000", "\u3075\ud83d\ude00"], [2, "b", "x\"y"], [3.5, true, null]]}})";
    // A fixed seed repeats the same damage on every run, so a failing text can be reproduced.
    std::mt19937 random(19);
    const std::string alphabet = "{}[]\":,\\ u0123456789.eE-+tfnrl\x01";
    for (int round = 0; round < 2000; ++round)
    {
        const auto text = DamageText(valid, random, alphabet, 4, 3);
        nlohmann::json expected;
        bool isJson = true;
        try
        {
            expected = nlohmann::json::parse(text);
        }
        catch (const nlohmann::json::exception&)
        {
            isJson = false;
        }
        try
        {
            // Pieces of 1 to 16 bytes, so the cuts fall at different places from round to round.
            JsonReader json(Pieces(text, 1 + random() % 16), "file.json");
            const auto read = ReadValue(json);
            // nlohmann's parse also refuses trailing text; without this call the two readers would
            // disagree on it.
            json.ExpectEnd();
            EXPECT_TRUE(isJson) << text;
            EXPECT_EQ(read, expected) << text;
        }
        catch (const MasterDataException&)
        {
            // A refusal is right only where nlohmann refused the same text.
            EXPECT_FALSE(isJson) << text;
        }
    }
}

TEST(JsonReaderTest, AValueOfAnyLengthIsKeptOnlyToItsBound)
{
    // Strings of plain characters and of escapes, and a number, each of 20 MB, arriving in pieces;
    // then a short value that is kept whole.
    const std::string piece(64 * 1024, 'a');
    const std::string escapes = []
    {
        std::string text;
        for (int i = 0; i < 8 * 1024; ++i)
        {
            text += "\\n";
        }
        return text;
    }();
    const std::string digits(64 * 1024, '7');
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\"", piece}, {"\"", escapes}, {"1", digits}};
    for (const auto& [start, filler] : cases)
    {
        // The plain and digit fillers of 65536 bytes repeat 305 times, the 16384 bytes of escapes
        // 1220 times.
        const int repeats = static_cast<int>(20'000'000 / filler.size());
        // Counts the calls of the source: 0 gives the bracket, 1 the start of the value, 2 to
        // repeats + 1 the filler, repeats + 2 the end, and later calls an empty piece.
        int sent = -1;
        // A number has no closing quote; the comma ends it.
        const std::string end = start == "\"" ? "\", \"short\"]" : ", \"short\"]";
        detail::JsonReader json(
            [&]() -> std::string_view
            {
                ++sent;
                if (sent == 0)
                {
                    return "[";
                }
                if (sent == 1)
                {
                    return start;
                }
                if (sent < repeats + 2)
                {
                    return filler;
                }
                return sent == repeats + 2 ? std::string_view(end) : std::string_view();
            },
            "long.json");
        json.SetMaxScalarBytes(1000);
        json.BeginArray();
        detail::JsonScalar value;
        ASSERT_TRUE(json.NextElement());
        json.ReadScalar(value);
        // One byte more than the bound is kept, so a caller can tell a value that is too long from
        // one of exactly 1000 bytes.
        EXPECT_EQ(value.Text.size(), 1001u);
        EXPECT_GE(value.Text.capacity(), 1001u);
        // The buffer must not grow with the 20 MB that pass through it.
        EXPECT_LT(value.Text.capacity(), 64u * 1024);
        // The unkept rest has been consumed as well, otherwise the next element would not be
        // found.
        ASSERT_TRUE(json.NextElement());
        json.ReadScalar(value);
        EXPECT_EQ(value.Text, "short");
        EXPECT_FALSE(json.NextElement());
    }
}
