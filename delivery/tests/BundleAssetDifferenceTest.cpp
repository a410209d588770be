/*
 * Tests how a remote bundle catalog is compared with a local one, how such differences are added
 * up, and how a catalog is written, ciphered and read back. A comparison yields the bundles to
 * fetch and their total size; the aggregate sums these over several sources and adds each source's
 * own files. The final test feeds damaged JSON to the parser, which may accept it or throw the
 * JSON library's exception.
 */
#include "delivery/Catalog/AssetBundleHeaderComparer.h"
#include "delivery/Catalog/BundleAssetDifferenceAggregate.h"
#include "delivery/CourierException.h"
#include "delivery/tests/support/XorTestCipher.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

using namespace Courier;

namespace
{
ContentCatalog Catalog(std::vector<AssetBundleHeader> bundles)
{
    // The content headers stay empty, as the comparison cases here differ only in their bundles.
    return ContentCatalog({}, bundles);
}
} // namespace

TEST(BundleAssetDifferenceTest, ComparesByNameAndHashOnly)
{
    auto remote = Catalog({{"a", "h1", 10, false}, {"b", "h2", 20, false}, {"c", "h3", 30, true}});
    struct Case
    {
        const char* what;
        std::optional<ContentCatalog> local;
        std::vector<std::string> names;
        std::int64_t size;
    };
    // Sizes come from the remote catalog. In the last case "a" differs because H1 is not h1 and
    // "b" is missing locally, giving 10 + 20 = 30; "gone" exists only locally and is ignored.
    std::vector<Case> cases{
        {"no local catalog: every bundle in remote order", std::nullopt, {"a", "b", "c"}, 60},
        {"same catalog", remote, {}, 0},
        {"size and kind changed, hash equal",
         Catalog({{"a", "h1", 99, true}, {"b", "h2", 1, false}, {"c", "h3", 30, true}}),
         {},
         0},
        {"hash changed (case-sensitive) and one missing",
         Catalog({{"a", "H1", 10, false}, {"c", "h3", 30, true}, {"gone", "x", 5, false}}),
         {"a", "b"},
         30},
    };
    for (const auto& test : cases)
    {
        // A null local catalog means nothing is present yet, so every remote bundle counts.
        auto diff = BundleAssetDifference::Compare(remote, test.local ? &*test.local : nullptr, nullptr);
        EXPECT_EQ(diff.DifferenceBundleNames(), test.names) << test.what;
        EXPECT_EQ(diff.DifferenceSize(), test.size) << test.what;
        EXPECT_EQ(diff.HasDifference(), test.size != 0) << test.what;
    }
}

TEST(BundleAssetDifferenceTest, SizeZeroChangesHaveNoDifferenceButKeepTheirNames)
{
    auto diff = BundleAssetDifference::Compare(Catalog({{"a", "new", 0, false}}), nullptr, nullptr);
    // HasDifference goes by the total size, not by the number of names.
    EXPECT_FALSE(diff.HasDifference());
    EXPECT_EQ(diff.DifferenceBundleNames(), std::vector<std::string>{"a"});
}

TEST(BundleAssetDifferenceTest, ALocalCatalogNamingABundleTwiceFails)
{
    auto local = Catalog({{"a", "1", 1, false}, {"a", "2", 1, false}});
    // The remote catalog is empty, so the duplicate alone must cause the failure, even with
    // nothing to compare.
    EXPECT_THROW(BundleAssetDifference::Compare(Catalog({}), &local, nullptr), CourierException);
}

TEST(BundleAssetDifferenceTest, AggregateCountsTwoFilesPerSource)
{
    BundleAssetDifferenceAggregate none;
    EXPECT_FALSE(none.HasDifference());
    EXPECT_EQ(none.DifferenceSize(), 0);
    EXPECT_EQ(none.DifferenceCount(), 0);

    BundleAssetDifferenceAggregate aggregate(
        {BundleAssetDifference(30, {"a", "b", "c"}, nullptr), BundleAssetDifference(nullptr)});
    EXPECT_TRUE(aggregate.HasDifference());
    EXPECT_EQ(aggregate.DifferenceSize(), 30);
    // Three changed bundles plus two files for each of the two sources: 3 + 2 * 2 = 7. The second
    // source has no changes and still adds its two.
    EXPECT_EQ(aggregate.DifferenceCount(), 7);
    EXPECT_EQ(aggregate.SourceBundles().size(), 2u);
}

TEST(BundleAssetDifferenceTest, CatalogFileRoundTripsThroughItsCipher)
{
    // This size is the largest unsigned 32-bit value and would not survive a signed 32-bit field.
    ContentCatalog catalog({{"Json/stage_01", "stages"}}, {{"stages", "abc", 4294967295u, false}});
    ByteXorCipher crypt;
    auto file = catalog.ToFile(crypt);
    auto text = ContentCatalog::Decipher(file, crypt);
    // Compares the text exactly, so the order of the keys is fixed as well as their names.
    EXPECT_EQ(text, R"({"_contentHeaders":[{"_assetPath":"Json/stage_01","_assetBundleName":"stages"}],)"
                    R"("_assetBundleHeaders":[{"_assetBundleName":"stages","_hash":"abc","_size":4294967295,)"
                    R"("_isStreamedSceneAssetBundle":false}]})");
    auto back = ContentCatalog::FromJson(text);
    EXPECT_EQ(back.AssetBundleHeaders()[0].Size(), 4294967295u);
    EXPECT_EQ(back.ContentHeaders()[0].AssetPath(), "Json/stage_01");
    // An unfinished text, a missing bundle list and a negative size are all refused with the JSON
    // library's own exception type.
    for (const char* bad :
         {"{", R"({"_contentHeaders": []})",
          R"({"_contentHeaders": [], "_assetBundleHeaders": [{"_assetBundleName": "a", "_hash": "h",
                               "_size": -1, "_isStreamedSceneAssetBundle": false}]})"})
    {
        EXPECT_THROW(ContentCatalog::FromJson(bad), nlohmann::json::exception) << bad;
    }
}

TEST(BundleAssetDifferenceTest, HeaderComparerIgnoresTheSceneFlagInEquality)
{
    AssetBundleHeaderComparer comparer;
    AssetBundleHeader a("a", "h", 1, false);
    EXPECT_TRUE(comparer.Equals(a, {"a", "h", 1, true}));
    // Unlike the catalog comparison, this equality does take the size into account.
    EXPECT_FALSE(comparer.Equals(a, {"a", "h", 2, false}));
    EXPECT_EQ(comparer.GetHashCode(a), comparer.GetHashCode({"a", "h", 1, false}));
}

// Damaged catalog texts parse or fail with the JSON error; nothing else escapes.
TEST(BundleAssetDifferenceTest, DamagedCatalogsFailWithTheParseError)
{
    const auto text =
        ContentCatalog({{"Json/a", "a"}, {"Json/b", "b"}}, {{"a", "1", 10, false}, {"b", "2", 20, true}})
            .ToJson();
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round)
    {
        auto damaged = text;
        // One to three bytes are overwritten, depending on the round, each with a value from 0 to
        // 127.
        for (int flip = 0; flip < 1 + round % 3; ++flip)
        {
            damaged[random() % damaged.size()] = static_cast<char>(random() % 128);
        }
        try
        {
            auto catalog = ContentCatalog::FromJson(damaged);
            // A text that still parses must not yield more than the two bundles it started with.
            EXPECT_LE(catalog.AssetBundleHeaders().size(), 2u);
        }
        catch (const nlohmann::json::exception&)
        {
        }
    }
}
