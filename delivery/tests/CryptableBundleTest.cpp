/*
 * Tests how a set-up StreamingBundle opens, shares and closes the bundles behind its assets. A
 * load takes one reference on the asset's bundle and one on its dependency, an unload gives them
 * back, and a bundle at zero is closed along with its objects; a video clip opens its own bundle
 * only. The Counts map makes these references visible, and closed bundles are absent from it. The
 * remaining tests cover unknown paths, use without setup, and setup from missing or damaged files.
 */
#include "delivery/Bundle/StreamingBundle.h"
#include "delivery/CourierException.h"
#include "delivery/tests/support/ContentFixture.h"

#include "engine/Assets/TextAsset.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Video/VideoClip.h"

#include <gtest/gtest.h>

using namespace Courier;

namespace
{
// Three frames sharing one 2 by 2 picture, encoded as a real clip so that the engine can open it
// from the bundle.
std::vector<std::uint8_t> VideoFile()
{
    auto frame = std::make_shared<Engine::Texture2D>("f", 2, 2, std::vector<std::uint8_t>(16, 9));
    auto encoded = Engine::VideoClip("clip", 10, {frame, frame, frame}).Encode();
    auto* data = reinterpret_cast<const std::uint8_t*>(encoded.data());
    return {data, data + encoded.size()};
}

class CryptableBundleTest : public ContentFixture
{
protected:
    // Bundle c is a dependency of the three others, which lets the tests tell a shared reference
    // from a bundle's own. Build must run before Setup, which reads the manifest and catalog it
    // wrote.
    CryptableBundleTest()
    {
        Source("Streaming", "packaged")
            .Bundle("a", {"Json/One", "Json/Two"}, {"c"})
            .Bundle("b", {"Json/Three"}, {"c"})
            .Bundle("c", {"Json/Shared"})
            .Bundle("movies/v", {"Video/Clip"}, {"c"})
            .File("Video/Clip.tvideo", VideoFile());
        Build();
        bundle = std::make_shared<StreamingBundle>(context);
        bundle->Setup();
    }

    // A snapshot by value, so a comparison is not affected by later loads. Names must match too: a
    // bundle left open by mistake shows up as an extra entry.
    std::map<std::string, std::uint32_t> Counts() const
    {
        std::map<std::string, std::uint32_t> counts;
        for (const auto& [name, content] : bundle->Contents())
        {
            counts[name] = content.ReferenceCount();
        }
        return counts;
    }

    // Initialized before the constructor body runs, so the context is ready when the bundle is
    // made from it.
    std::shared_ptr<TestStreamingContext> context = std::make_shared<TestStreamingContext>();
    std::shared_ptr<StreamingBundle> bundle;
};
using Open = std::map<std::string, std::uint32_t>;
} // namespace

TEST_F(CryptableBundleTest, TwoAssetsOfOneBundleShareItAndItsDependency)
{
    auto one = bundle->LoadAsset<Engine::TextAsset>("Json/One");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Text(), "Json/One");
    EXPECT_EQ(one->Name(), "one") << "objects are named by the lower-cased last component";
    ASSERT_TRUE(bundle->LoadAsset<Engine::TextAsset>("Json/Two"));
    // Each of the two loads counted once on a and once on its dependency c.
    EXPECT_EQ(Counts(), (Open{{"a", 2}, {"c", 2}}));
    bundle->UnLoadAsset("Json/One");
    EXPECT_EQ(Counts(), (Open{{"a", 1}, {"c", 1}}));
    bundle->UnLoadAsset("Json/Two");
    EXPECT_EQ(Counts(), Open{});
    // The test still holds the pointer, so the object exists but is marked destroyed: holding an
    // asset does not keep its bundle open.
    EXPECT_TRUE(one->IsDestroyed()) << "a closed bundle takes its objects with it";
}

TEST_F(CryptableBundleTest, ASharedDependencyStaysWhileAnyBundleNeedsIt)
{
    bundle->LoadAsset<Engine::TextAsset>("Json/One");
    bundle->LoadAsset<Engine::TextAsset>("Json/Three");
    // c stands at 2, once for a and once for b, so closing a must leave it at 1.
    EXPECT_EQ(Counts(), (Open{{"a", 1}, {"b", 1}, {"c", 2}}));
    bundle->UnLoadAsset("Json/One");
    EXPECT_EQ(Counts(), (Open{{"b", 1}, {"c", 1}}));
}

TEST_F(CryptableBundleTest, AsynchronousLoadsTakeTheirReferencesAtOnce)
{
    auto load =
        Engine::StartTask(bundle->LoadAssetAsync("Json/Three", Engine::TypeId::Of<Engine::TextAsset>()));
    // Checked before any frame runs. Taking the references at the start keeps another caller's
    // unload from closing the bundles while this load waits.
    EXPECT_EQ(Counts(), (Open{{"b", 1}, {"c", 1}}));
    loop.RunFrame();
    ASSERT_TRUE(load.IsDone());
    EXPECT_EQ(std::dynamic_pointer_cast<Engine::TextAsset>(load.Result())->Text(), "Json/Three");
}

TEST_F(CryptableBundleTest, AVideoClipOpensOnlyItsOwnBundleFromTheFile)
{
    auto clip = bundle->LoadAsset<Engine::VideoClip>("Video/Clip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 3u);
    // The catalog lists c as a dependency of movies/v, but a video load does not open it.
    EXPECT_EQ(Counts(), (Open{{"movies/v", 1}}));
    EXPECT_FALSE(bundle->Contents().at("movies/v").Source()) << "the engine reads the file itself";
}

TEST_F(CryptableBundleTest, UnLoadAllAssetClosesBundlesWhateverTheirCounts)
{
    bundle->LoadAsset<Engine::TextAsset>("Json/One");
    bundle->LoadAsset<Engine::TextAsset>("Json/Two");
    // Bundles a and c both stand at 2 here and must close all the same.
    bundle->UnLoadAllAsset();
    EXPECT_TRUE(bundle->Contents().empty());
    // The loads were never released one by one, so a late release like this is expected and must
    // not bring a count below zero.
    bundle->UnLoadAsset("Json/One");
    EXPECT_TRUE(bundle->Contents().empty()) << "a release after the bundle closed changes nothing";
}

TEST_F(CryptableBundleTest, UnknownPathsAreLoggedAndAnsweredEmpty)
{
    EXPECT_FALSE(bundle->LoadAsset("Json/Nope", Engine::TypeId::Of<Engine::TextAsset>()));
    EXPECT_TRUE(bundle->LoadAssets("Json/Nope", Engine::TypeId::Of<Engine::TextAsset>()).empty());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "asset is not found in AssetBundle Json/Nope, Alias :Streaming"));
    // A failed load is logged as an error, but a release of an unknown path only as a warning.
    bundle->UnLoadAsset("Json/Nope");
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "asset unload is not found in AssetBundle Json/Nope, Alias :Streaming"));
    EXPECT_TRUE(Counts().empty());
}

TEST_F(CryptableBundleTest, EveryOperationButSetupNeedsASetUpSource)
{
    // Puts the source back into the state before Setup, the one in which the operations below must
    // throw.
    bundle->Shutdown();
    try
    {
        bundle->LoadAsset("Json/One", Engine::TypeId::Of<Engine::TextAsset>());
        FAIL();
    }
    catch (const CourierException& e)
    {
        EXPECT_STREQ(e.what(), "Courier invalid operation, setup is yet. path : Json/One, Alias :Streaming");
    }
    // Even a plain query throws instead of answering false, so a source that is not set up cannot
    // be taken for one without the asset.
    EXPECT_THROW(bundle->HasAsset("Json/One"), CourierException);
    EXPECT_THROW(bundle->UnLoadAllAsset(), CourierException);
}

TEST_F(CryptableBundleTest, SetupFailsWithoutManifestOrWithAnUnreadableCatalog)
{
    auto root = Out() / "package" / "Streaming";
    // The manifest is kept aside because the second half needs it again to get past the manifest
    // check and reach the catalog.
    std::filesystem::copy_file(root / "Manifest", temp.path / "Manifest");
    std::filesystem::remove(root / "Manifest");
    StreamingBundle noManifest(context);
    try
    {
        noManifest.Setup();
        FAIL();
    }
    catch (const CourierException& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Courier setup error, fail load manifest. manifestPath : " + (root / "Manifest").string());
    }
    // A failed Setup must not leave the source marked as set up.
    EXPECT_FALSE(noManifest.IsSetup());

    std::filesystem::copy_file(temp.path / "Manifest", root / "Manifest");
    // These two bytes decipher to "{{", the text the logged message below quotes, which is not
    // valid JSON.
    std::ofstream(root / "ContentCatalog") << "\x47\x47";
    StreamingBundle badCatalog(context);
    try
    {
        badCatalog.Setup();
        FAIL();
    }
    catch (const CourierException& e)
    {
        // Tests for a prefix; the reason after "is refused: " is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Courier catalog of source Streaming (catalogPath:" +
                                                  (root / "ContentCatalog").string() + ") is refused: ",
                                              0),
                  0u)
            << e.what();
    }
    // The exception names the source and path, while the deciphered text goes to the log alone.
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Courier setup error,fail parse json. catalogPath:" +
                                                          (root / "ContentCatalog").string() +
                                                          ",json:\"{{\""));
}
