/*
 * Checks the enum, bit-flag and dictionary helpers on plain values. The enum helpers know an enum
 * only through its EnumValues table, so the file defines two small enums and specializes the table
 * for both before any test uses them.
 */
#include "shared/Extension/DictionaryExtensions.h"
#include "shared/Extension/EnumExt.h"
#include "shared/Extension/IntegerExtension.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The values leave gaps on purpose: 2 lies between two declared values but belongs to neither, and
// Shade{} is 0, which is not declared.
enum class Shade
{
    Light = 1,
    Dark = 4,
};
enum class Nothing
{
};
} // namespace

// A specialization must be declared before its first use, so both tables stand above the tests.
template <>
struct Shared::Extension::EnumValues<Shade>
{
    static constexpr std::array<EnumEntry<Shade>, 2> Entries{{{Shade::Light, "Light"}, {Shade::Dark, "Dark"}}};
};
template <>
struct Shared::Extension::EnumValues<Nothing>
{
    static constexpr std::array<EnumEntry<Nothing>, 0> Entries{};
};

using namespace Shared::Extension;

TEST(EnumExtTest, TryParseAcceptsOnlyDeclaredNamesAndValues)
{
    struct Case
    {
        const char* text;
        bool parsed;
        Shade value;
    };
    // Surrounding spaces are ignored and a number counts if it is a declared value. Letter case
    // matters, and trailing characters such as the x in "4x" make the whole text fail.
    for (const auto& c : std::vector<Case>{{"Dark", true, Shade::Dark},
                                           {" Light ", true, Shade::Light},
                                           {"4", true, Shade::Dark},
                                           {"2", false, {}},
                                           {"dark", false, {}},
                                           {"", false, {}},
                                           {"4x", false, {}}})
    {
        Shade result{};
        EXPECT_EQ(EnumExt::TryParse(c.text, result), c.parsed) << c.text;
        if (c.parsed)
        {
            EXPECT_EQ(result, c.value) << c.text;
        }
    }
    // The length is the number of entries, 2, and not the highest value, 4.
    EXPECT_EQ(EnumExt::GetLength<Shade>(), 2);
    EXPECT_EQ(EnumExt::GetName(Shade::Dark), "Dark");
}

TEST(EnumExtTest, RandomPicksDeclaredValuesAndTheDefaultWithoutAny)
{
    std::set<Shade> seen;
    // If both values are equally likely, 200 draws practically can't miss one.
    for (int i = 0; i < 200; ++i)
    {
        seen.insert(EnumExt::Random<Shade>());
    }
    EXPECT_EQ(seen, (std::set<Shade>{Shade::Light, Shade::Dark}));
    EXPECT_EQ(EnumExt::Random<Nothing>(), Nothing{});
}

TEST(IntegerExtensionTest, HasFlagReadsTheBase2Text)
{
    struct Case
    {
        int filter;
        int index;
        bool set;
    };
    // Index 0 is the rightmost digit. 5 is 101 in base 2, so bits 0 and 2 are set; -1 has 32 ones,
    // so 31 is set and 32 lies past the end. An index outside the digits, negative ones included,
    // answers false.
    for (const auto& c : std::vector<Case>{
             {5, 0, true}, {5, 1, false}, {5, 2, true}, {5, 3, false}, {0, 0, false}, {-1, 31, true}, {-1, 32, false},
             {1, -1, false}})
    {
        EXPECT_EQ(IntegerExtension::HasFlag(c.filter, c.index), c.set) << c.filter << " bit " << c.index;
    }
}

TEST(DictionaryExtensionsTest, MissingKeysGetAnEmptyDictionaryOtherValuesAnswerEmpty)
{
    ObjectDictionary root;
    root["text"] = std::string("value");
    // The missing key is added to root with a new dictionary, and the caller gets that stored
    // object, so the second lookup returns the same pointer.
    auto created = DictionaryExtensions::TryGetValueEx(root, "child");
    ASSERT_TRUE(created);
    (*created)["inner"] = 1;
    EXPECT_EQ(DictionaryExtensions::TryGetValueEx(root, "child"), created);
    // A key holding something other than a dictionary gives null and keeps its value.
    EXPECT_EQ(DictionaryExtensions::TryGetValueEx(root, "text"), nullptr);
    EXPECT_EQ(root.size(), 2u);
}
