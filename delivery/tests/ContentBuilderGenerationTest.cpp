/*
 * Builds content from small JSON descriptions of pictures, sounds and videos and opens the output
 * with the engine's own loaders. Each test declares sources with files and bundles, calls Build,
 * then either inspects the package and server directories or checks the text of the
 * CourierException. The refusals cover an asset that has two origins and a description with
 * invalid values.
 */
#include "delivery/Build/ContentBuilder.h"
#include "delivery/CourierException.h"
#include "delivery/tests/support/ContentFixture.h"

#include "engine/Assets/Texture2D.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Bundles/AssetBundle.h"
#include "engine/Video/VideoClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
std::vector<std::uint8_t> Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The circle's centre at column 4, row 3 is the pixel that the bundle test samples.
const std::string Dot =
    R"({"size": [8, 6], "layers": [{"shape": "circle", "center": [4, 3], "radius": 2, "fill": "#00ff00"}]})";
// A quarter of a second at 8000 samples per second must come out as 2000 sample frames.
const std::string Beep = R"({"rate": 8000, "notes": [{"note": "A5", "duration": 0.25}]})";
// One black and one white frame, so that their order can be told from a single byte.
const std::string Blink = R"({"frameRate": 2, "frames": [
    {"size": [8, 6], "layers": [{"shape": "rectangle", "origin": [0, 0], "size": [8, 6], "fill": "#000000"}]},
    {"size": [8, 6], "layers": [{"shape": "rectangle", "origin": [0, 0], "size": [8, 6], "fill": "#ffffff"}]}]})";

class ContentBuilderGenerationTest : public ContentFixture
{
};
} // namespace

// Descriptions become assets: a built-in source gets the PNG or WAV file in place of the
// description, a bundle holds the generated texture or clip under the asset's path.
TEST_F(ContentBuilderGenerationTest, GeneratesPicturesAndSoundsInBuiltInFilesAndBundles)
{
    // The tips file is plain JSON without a .tone, .picture or .video part in its name, so it must
    // be copied as it is.
    Source("BuiltIn", "builtin")
        .File("Audio/SE/beep.tone.json", Text(Beep))
        .File("Json/tips.json", Text("{}"));
    // The false leaves the bundle unciphered, which is what allows LoadFromFile to open it
    // directly below.
    Source("AssetBundle", "remote", false)
        .Bundle("art", {"Sprite/dot", "Audio/beep"})
        .File("Sprite/dot.picture.json", Text(Dot))
        .File("Audio/beep.tone.json", Text(Beep));
    Build();

    auto builtIn = Out() / "package" / "Resources" / "BuiltIn";
    // The description must not ship beside the sound made from it.
    EXPECT_FALSE(std::filesystem::exists(builtIn / "Audio/SE/beep.tone.json"));
    EXPECT_TRUE(std::filesystem::exists(builtIn / "Json/tips.json"));
    auto wav = ReadFile(builtIn / "Audio/SE/beep.wav");
    auto clip = Engine::AudioClip::FromWav("beep", std::as_bytes(std::span(wav)));
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->SampleFrames(), 2000u);

    auto bundle = Engine::AssetBundle::LoadFromFile(ServerRoot("AssetBundle") / "art");
    ASSERT_TRUE(bundle);
    auto texture = bundle->LoadAsset<Engine::Texture2D>("dot");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 6);
    // Pixels are four bytes each in rows of 8: (3 * 8 + 4) * 4 = 112 is where the centre pixel
    // starts, and adding 1 selects its green byte.
    EXPECT_EQ(texture->Pixels()[(3 * 8 + 4) * 4 + 1], 255) << "the circle's green centre";
    EXPECT_TRUE(bundle->LoadAsset<Engine::AudioClip>("beep"));

    // A second build of the same sources into another directory, run directly to get at the counts
    // that Build returns.
    auto counts = Courier::ContentBuilder({temp.path / "src", temp.path / "again", "1"},
                                          std::make_shared<ByteXorCipher>())
                      .Build();
    ASSERT_EQ(counts.size(), 2u);
    // AssetBundle comes first in the result although BuiltIn was declared first, so the indexes
    // below do not follow the declarations.
    EXPECT_EQ(counts[0].alias, "AssetBundle");
    EXPECT_EQ(counts[0].generatedPictures, 1u);
    EXPECT_EQ(counts[0].generatedSounds, 1u);
    EXPECT_EQ(counts[1].generatedSounds, 1u);
    // The built-in source counts the generated sound and the copied tips file, which makes 2.
    EXPECT_EQ(counts[1].assets, 2u);
}

// A file and a description of the same asset would leave the output to chance: refused.
TEST_F(ContentBuilderGenerationTest, AnAssetGivenAsAFileAndAsADescriptionIsRefused)
{
    Source("BuiltIn", "builtin")
        .File("Audio/SE/beep.tone.json", Text(Beep))
        .File("Audio/SE/beep.wav", Text("RIFF"));
    try
    {
        Build();
        // ADD_FAILURE lets the test go on to the bundle case below even when this one fails.
        ADD_FAILURE() << "the build wrote one of the two";
    }
    catch (const Courier::CourierException& e)
    {
        // The clash is on the output name: beep.tone.json would produce the beep.wav that is
        // already given.
        EXPECT_STREQ(e.what(), "source \"BuiltIn\": \"Audio/SE/beep.wav\" is both a file and generated");
    }

    // Empties the fixture's list so that the next build is declared with the bundle case alone.
    sources.clear();
    Source("AssetBundle", "remote")
        .Bundle("art", {"Sprite/dot"})
        .File("Sprite/dot.png", Text("png"))
        .File("Sprite/dot.picture.json", Text(Dot));
    try
    {
        Build();
        ADD_FAILURE() << "the build took one of the two files";
    }
    catch (const Courier::CourierException& e)
    {
        // In a bundle the clash is on the asset path, so a .png and a .picture.json collide before
        // either is turned into a texture.
        EXPECT_STREQ(
            e.what(),
            "source \"AssetBundle\": asset \"Sprite/dot\" has both \"dot.png\" and \"dot.picture.json\"");
    }
}

TEST_F(ContentBuilderGenerationTest, ARefusedDescriptionNamesTheSourceAndTheAsset)
{
    Source("AssetBundle", "remote")
        .Bundle("art", {"Sprite/dot"})
        .File("Sprite/dot.picture.json", Text(R"({"size": [0, 8], "layers": []})"));
    try
    {
        Build();
        FAIL() << "the build accepted a picture of width 0";
    }
    catch (const Courier::CourierException& e)
    {
        // Only the start is fixed: source, asset and the offending field must be named, while the
        // wording after them is free.
        EXPECT_THAT(e.what(), testing::StartsWith("source \"AssetBundle\": asset \"Sprite/dot\": \"size\""));
    }
}

// A generated video travels like a video file: its bundle is never ciphered, so the engine can
// open it directly.
TEST_F(ContentBuilderGenerationTest, AGeneratedVideoStaysInAPlainBundle)
{
    // The true asks for a ciphered source, so a plain bundle here can only come from the exception
    // made for videos.
    Source("AssetBundle", "remote", true)
        .Bundle("video/intro", {"Video/intro"})
        .File("Video/intro.video.json", Text(Blink));
    Build();
    auto bundle = Engine::AssetBundle::LoadFromFile(ServerRoot("AssetBundle") / "video/intro");
    ASSERT_TRUE(bundle) << "the bundle is a plain archive";
    auto video = bundle->LoadAsset<Engine::VideoClip>("intro");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->FrameRate(), 2);
    ASSERT_EQ(video->FrameCount(), 2u);
    // Byte 0 belongs to the top left pixel: 0 in the black frame and 255 in the white one, which
    // also proves the frame order.
    EXPECT_EQ(video->Frames()[0]->Pixels()[0], 0);
    EXPECT_EQ(video->Frames()[1]->Pixels()[0], 255);
}
