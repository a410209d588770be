/*
 * Builds bundles in memory with AssetBundleWriter, opens them again through AssetBundle and checks
 * what comes out: lookup by name and type, asynchronous loading, unloading, scenes and manifests.
 * Further tests open an archive from an outside tool and feed in unusable or damaged bytes. Most
 * tests start from SampleBundle and Open, so a change to the sample's names or sizes also changes
 * their expected values.
 */
#include "engine/Bundles/AssetBundle.h"
#include "engine/Bundles/AssetBundleManifest.h"
#include "engine/Bundles/AssetBundleWriter.h"

#include "engine/Assets/Prefab.h"
#include "engine/Assets/TextAsset.h"
#include "engine/Assets/Texture2D.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Files/MemoryStream.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Video/VideoClip.h"
#include "engine/tests/support/LoopFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

using namespace Engine;

namespace
{
std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Encodes a real image, since the bundle has to decode it again. Each pixel takes four bytes, so 3
// by 2 pixels need 24, all set to 200.
std::vector<std::uint8_t> Png(int width, int height)
{
    auto encoded = Texture2D("p", width, height,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200))
                       .EncodePng();
    auto* data = reinterpret_cast<const std::uint8_t*>(encoded.data());
    return {data, data + encoded.size()};
}

// 80 mono samples at 8000 Hz, or 10 ms; the loading test expects the same 80 sample frames back.
std::vector<std::uint8_t> Wav()
{
    auto encoded = AudioClip("a", 8000, 1, std::vector<float>(80, 0.25f)).EncodeWav();
    auto* data = reinterpret_cast<const std::uint8_t*>(encoded.data());
    return {data, data + encoded.size()};
}

// Holds one object of each kind that the loading test asks for. Stage_01 is written with a capital
// to test lower-casing, and it names stage_01_extra as its sub-asset.
std::vector<std::uint8_t> SampleBundle()
{
    AssetBundleWriter writer;
    writer.AddObject("Stage_01", "TextAsset", Bytes("{\"moves\": 20}"), {"stage_01_extra"});
    writer.AddObject("stage_01_extra", "TextAsset", Bytes("extra"));
    writer.AddObject("piece", "Texture2D", Png(3, 2));
    writer.AddObject("se", "AudioClip", Wav());
    writer.AddObject("dialog", "Prefab", Bytes(R"({"name": "Dialog", "children": [{"name": "Label"}]})"));
    return writer.Write();
}

// Wraps the bytes in a stream, so these tests need no file on disk.
std::shared_ptr<AssetBundle> Open(std::vector<std::uint8_t> bytes)
{
    return AssetBundle::LoadFromStream(std::make_shared<MemoryStream>(std::move(bytes)), "sample");
}

class AssetBundleTest : public LoopFixture
{
};
} // namespace

TEST_F(AssetBundleTest, LoadsEveryKindByLowerCasedNameAndType)
{
    auto bundle = Open(SampleBundle());
    EXPECT_FALSE(bundle->IsStreamedSceneAssetBundle());
    // The names come back in lower case and sorted, not in the order in which SampleBundle added
    // them.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"dialog", "piece", "se", "stage_01", "stage_01_extra"}));

    auto text = bundle->LoadAsset<TextAsset>("STAGE_01");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "{\"moves\": 20}");
    EXPECT_EQ(text, bundle->LoadAsset<TextAsset>("stage_01")) << "an object is read once";
    EXPECT_FALSE(bundle->LoadAsset("stage_01", TypeId::Of<Texture2D>())) << "another type finds nothing";
    EXPECT_FALSE(bundle->LoadAsset("missing", TypeId::Of<Object>()));

    auto texture = bundle->LoadAsset<Texture2D>("piece");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("se")->SampleFrames(), 80u);
    EXPECT_EQ(bundle->LoadAsset<Prefab>("dialog")->Name(), "Dialog");

    // The asset itself comes first and its sub-assets follow, so index 1 is the extra object.
    auto withSubs = bundle->LoadAssetWithSubAssets("stage_01", TypeId::Of<TextAsset>());
    ASSERT_EQ(withSubs.size(), 2u);
    EXPECT_EQ(withSubs[1]->Name(), "stage_01_extra");
}

TEST_F(AssetBundleTest, AsynchronousLoadsCompleteInTheNextFrame)
{
    auto bundle = Open(SampleBundle());
    auto load = StartTask(bundle->LoadAssetAsync("piece", TypeId::Of<Texture2D>()));
    // The load must not finish inside the call that starts it; one frame of the loop completes it.
    EXPECT_FALSE(load.IsDone());
    loop.RunFrame();
    ASSERT_TRUE(load.IsDone());
    EXPECT_TRUE(std::dynamic_pointer_cast<Texture2D>(load.Result()));
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheLoadedObjects)
{
    auto kept = Open(SampleBundle());
    auto text = kept->LoadAsset<TextAsset>("stage_01");
    // With false the bundle closes but objects already loaded live on; only further loads through
    // it throw.
    kept->Unload(false);
    EXPECT_TRUE(kept->IsUnloaded());
    EXPECT_FALSE(text->IsDestroyed());
    EXPECT_THROW(kept->LoadAsset("stage_01", TypeId::Of<Object>()), std::logic_error);

    auto dropped = Open(SampleBundle());
    auto texture = dropped->LoadAsset<Texture2D>("piece");
    // With true the loaded objects are destroyed as well. The test's own pointer keeps the
    // texture's memory, so its state can still be asked.
    dropped->Unload(true);
    EXPECT_TRUE(texture->IsDestroyed());
}

TEST_F(AssetBundleTest, ScenesAndManifestRoundTrip)
{
    AssetBundleWriter scenes;
    scenes.AddScene("Title");
    auto sceneBundle = Open(scenes.Write());
    EXPECT_TRUE(sceneBundle->IsStreamedSceneAssetBundle());
    EXPECT_EQ(sceneBundle->GetAllScenePaths(), std::vector<std::string>{"Title"});

    // Here a depends on c and d, and c on nothing. A name that the manifest does not know gives an
    // empty list, not an exception.
    AssetBundleManifest manifest({{"a", {"c", "d"}}, {"c", {}}});
    AssetBundleWriter writer;
    auto text = manifest.ToJson().dump();
    writer.AddObject(AssetBundleManifest::ObjectName, "AssetBundleManifest", Bytes(text));
    // The bundle pointer is a temporary that ends with this statement, so the manifest has to be
    // usable without it.
    auto loaded = Open(writer.Write())->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetAllDependencies("a"), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(loaded->GetAllDependencies("unknown").empty());
}

TEST_F(AssetBundleTest, WritingIsReproducible)
{
    // Two separate writes of the same content must match byte for byte.
    EXPECT_EQ(SampleBundle(), SampleBundle());
}

// An archive made by the zip command-line tool, not by our writer, opens as a bundle.
TEST_F(AssetBundleTest, OpensAnArchiveMadeByTheZipTool)
{
    // The process id keeps simultaneous runs out of each other's folders; anything left under the
    // same name is cleared first.
    auto folder = std::filesystem::temp_directory_path() / ("tessel-zip-peer-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "objects");
    // Each temporary stream closes at the end of its statement, so both files are fully written
    // before zip reads them.
    std::ofstream(folder / "AssetBundleIndex.json")
        << R"({"objects": [{"name": "hello", "type": "TextAsset", "entry": "objects/hello.txt"}]})";
    std::ofstream(folder / "objects" / "hello.txt") << "hello from zip";
    auto command = "cd '" + folder.string() + "' && zip -q -9 -r bundle.zip AssetBundleIndex.json objects";
    // The zip tool must be installed: without it the shell returns a non-zero status and the test
    // stops here.
    ASSERT_EQ(std::system(command.c_str()), 0);

    auto bundle = AssetBundle::LoadFromFile(folder / "bundle.zip");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Hello")->Text(), "hello from zip");
    bundle->Unload(true);
    std::filesystem::remove_all(folder);
}

TEST_F(AssetBundleTest, RefusesWhatIsNoBundle)
{
    EXPECT_THROW(Open(Bytes("not a zip at all")), std::runtime_error);
    AssetBundleWriter noIndex;
    auto bytes = noIndex.Write();
    // A zip without our index entry: replace the index name so the archive stays valid.
    auto at = std::search(bytes.begin(), bytes.end(), std::begin("AssetBundleIndex"),
                          std::end("AssetBundleIndex") - 1);
    // A zip holds an entry's name in its local header and again in its central directory, so one
    // replacement is not enough.
    while (at != bytes.end())
    {
        *at = 'X';
        at = std::search(at, bytes.end(), std::begin("AssetBundleIndex"), std::end("AssetBundleIndex") - 1);
    }
    EXPECT_THROW(Open(bytes), std::runtime_error);
}

// Damaged archives either open and load or fail with an exception; they never crash or hang.
TEST_F(AssetBundleTest, DamagedArchivesFailCleanly)
{
    const auto original = SampleBundle();
    // A fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 random(20261230);
    for (int round = 0; round < 300; ++round)
    {
        auto bytes = original;
        // Rounds 0, 1, 2 and 3 damage 1, 2, 3 and 4 bytes, and then the pattern repeats.
        for (int flip = 0; flip < 1 + round % 4; ++flip)
        {
            // The mask lies between 1 and 255, never 0, so each step really changes the byte it
            // hits.
            bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        }
        try
        {
            auto bundle = Open(bytes);
            for (const auto& name : bundle->GetAllAssetNames())
            {
                // The inner try lets the remaining objects load after one of them fails, so a
                // single bad entry does not hide the others.
                try
                {
                    bundle->LoadAsset(name, TypeId::Of<Object>());
                }
                catch (const std::exception&)
                {
                }
            }
        }
        catch (const std::exception&)
        {
        }
    }
}
