/*
 * Generates the sample content with AssetGenerator and has a separate Python script decode the
 * pictures, sounds and video. Before each test the fixture writes the described assets to a
 * temporary folder and records each file's path under "source/asset". A test builds a JSON request
 * that names files and what to measure in them, Read passes it to the script, and the answer is
 * looked up by file path. The first test needs no decoder: it compares what was generated with the
 * list of assets the screens load.
 */
#include "delivery/Build/AssetGenerator.h"

#include "engine/tests/support/ProcessRun.h"
#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

using Courier::AssetGenerator;

namespace
{
// Each source has its own folder directly below this one; SetUp relies on that when it takes the
// first path component as the source's name.
const std::filesystem::path Sources = std::filesystem::path(TESSEL_SOURCE_DIR) / "content" / "bundles";

// The pictures and sounds the game's screens load, by source.
const std::map<std::string, std::vector<std::string>> GameAssets{
    {"BuiltIn", {"Audio/SE/se_tap", "Audio/BGM/bgm_title"}},
    {"AssetBundle",
     {"Sprite/Piece/piece_01",
      "Sprite/Piece/piece_02",
      "Sprite/Piece/piece_03",
      "Sprite/Piece/piece_04",
      "Sprite/Piece/piece_05",
      "Sprite/Piece/piece_cat",
      "Sprite/Piece/piece_yarrel",
      "Sprite/Piece/piece_corn1",
      "Sprite/Piece/piece_corn2",
      "Sprite/Piece/piece_corn3",
      "Sprite/Piece/piece_dust",
      "Sprite/Piece/piece_boss",
      "Sprite/Piece/piece_cage",
      "Sprite/Piece/piece_garage",
      "Sprite/Piece/special_line0",
      "Sprite/Piece/special_line45",
      "Sprite/Piece/special_line90",
      "Sprite/Piece/special_line135",
      "Sprite/Piece/special_bomb3x3",
      "Sprite/Piece/special_bomb5x5",
      "Sprite/Piece/special_rainbow",
      "Sprite/Piece/special_rainbowbomb",
      "Sprite/Gimmick/ice",
      "Sprite/Gimmick/bubble",
      "Sprite/Gimmick/gold",
      "Sprite/Gimmick/wall_h",
      "Sprite/Gimmick/wall_v",
      "Sprite/Gimmick/conveyor",
      "Sprite/Gimmick/cell",
      "Sprite/UI/Common/button",
      "Sprite/UI/Icon/heart",
      "Sprite/UI/Icon/star_on",
      "Sprite/UI/Icon/star_off",
      "Sprite/UI/Icon/lock",
      "Sprite/UI/Map/stage_node",
      "Sprite/UI/Gacha/capsule",
      "Sprite/Common/frame",
      "Audio/SE/se_link",
      "Audio/SE/se_clear",
      "Audio/SE/se_fail",
      "Audio/SE/se_button",
      "Audio/SE/se_gacha"}},
    {"RemoteRawBundle",
     {"Sprite/Banner/banner_01", "Audio/BGM/bgm_map", "Audio/BGM/bgm_ingame",
      "Video/Opening/opening"}},
};

// The kinds' colours (a palette that stays apart for colour-blind eyes): the body under each
// character's face shows it plainly.
const std::vector<std::pair<std::string, std::array<int, 4>>> KindColours{
    {"Sprite/Piece/piece_01", {0xd5, 0x5e, 0x00, 255}},
    {"Sprite/Piece/piece_02", {0x00, 0x72, 0xb2, 255}},
    {"Sprite/Piece/piece_03", {0x00, 0x9e, 0x73, 255}},
    {"Sprite/Piece/piece_04", {0xf0, 0xe4, 0x42, 255}},
    {"Sprite/Piece/piece_05", {0xcc, 0x79, 0xa7, 255}}};

// Each test generates the whole content again into its own folder, so the tests do not depend on
// each other or on their order.
class GeneratedAssetsPeerTest : public testing::Test
{
protected:
    // Generates every description of the sample content into the test's folder, as files.
    void SetUp() override
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Sources))
        {
            // The walk also yields folders and files such as bundles.json; whatever KindOf does
            // not recognise as a description is passed over.
            if (!AssetGenerator::KindOf(entry.path()))
            {
                continue;
            }
            // A path such as "AssetBundle/Sprite/Piece/piece_01" plus suffix splits at its first
            // slash: the source is "AssetBundle", 11 characters long, and the asset starts at 12.
            // generic_string gives forward slashes on all platforms, which the search for '/'
            // needs.
            auto relative = std::filesystem::relative(entry.path(), Sources).generic_string();
            auto source = relative.substr(0, relative.find('/'));
            auto asset = AssetGenerator::WithoutSuffix(relative.substr(source.size() + 1));
            auto generated = AssetGenerator::Generate(asset, entry.path());
            // The generator chooses the extension, while the key stored in files below has none,
            // so tests can ask for an asset without knowing its format.
            auto file = temp.path / source / (asset + generated.extension);
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(generated.bytes.data()),
                       static_cast<std::streamsize>(generated.bytes.size()));
            generatedBytes += generated.bytes.size();
            files[source + "/" + asset] = file.string();
        }
    }

    // Writes the request to a file, runs the script on it and parses what it prints. The answer
    // has the request's sections, each keyed by the file paths that were asked for. Output that is
    // not JSON makes parse throw, which fails the test.
    nlohmann::json Read(const nlohmann::json& request)
    {
        // The temporary stream closes at the end of the statement, before the script reads the
        // file.
        std::ofstream(temp.path / "request.json") << request.dump();
        auto result = Tessel::Testing::RunProcess(
            {"/usr/bin/python3", TESSEL_SOURCE_DIR "/delivery/tests/support/read_generated_assets.py",
             (temp.path / "request.json").string()},
            "", temp.path);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return nlohmann::json::parse(result.out);
    }

    TempFolder temp;
    // From "source/asset", without extension, to the generated file's path.
    std::map<std::string, std::string> files;
    // Sum over all generated assets, including any that GameAssets does not list.
    std::size_t generatedBytes = 0;
};
} // namespace

// Every asset the screens load is described, and listed in its source's bundles.
TEST_F(GeneratedAssetsPeerTest, TheSampleContentDescribesEveryAssetOfTheGame)
{
    for (const auto& [source, assets] : GameAssets)
    {
        std::ifstream in(Sources / source / "bundles.json");
        auto description = nlohmann::json::parse(in);
        std::set<std::string> listed;
        // The empty arrays stand in for absent entries, so a bundle without an "assets" list is
        // accepted and adds nothing.
        for (const auto& bundle : description.value("bundles", nlohmann::json::array()))
        {
            for (const auto& asset : bundle.value("assets", nlohmann::json::array()))
            {
                listed.insert(asset.get<std::string>());
            }
        }
        for (const auto& asset : assets)
        {
            EXPECT_TRUE(files.contains(source + "/" + asset))
                << source << "/" << asset << " is not generated";
            // Assets of BuiltIn need not be listed in a bundle; those of the other sources must
            // be.
            EXPECT_TRUE(source == "BuiltIn" || listed.contains(asset))
                << asset << " is in no bundle of " << source;
        }
    }
    // 3 MiB, or 3145728 bytes, for the sample content as a whole.
    EXPECT_LT(generatedBytes, 3u * 1024 * 1024);
}

// Python's own PNG reading: 8-bit RGBA of the described size; each piece is a character: its
// body below the face is its kind's colour, it looks out of two eyes (white around a dark
// pupil), and the five silhouettes differ; the round piece leaves its corners transparent.
TEST_F(GeneratedAssetsPeerTest, PiecesReadByAnIndependentDecoderShowTheirKind)
{
    nlohmann::json request{{"pictures", nlohmann::json::array()}};
    nlohmann::json grid = nlohmann::json::array();
    // Three rows (86, 91, 96) of five columns (52 to 76 in steps of 6) give 15 points on the body
    // below the face.
    for (int y = 86; y <= 96; y += 5)
    {
        for (int x = 52; x <= 76; x += 6)
        {
            grid.push_back({x, y});
        }
    }
    // Per eye: the pupil, then the white beside it.
    const std::vector<std::array<int, 2>> eyes{{50, 61}, {41, 58}, {82, 61}, {73, 58}};
    // The eye points follow the body points, at indices 15 to 18. The script answers pixels in the
    // order they were asked for, so the checks below depend on this order.
    for (const auto& eye : eyes)
    {
        grid.push_back(eye);
    }
    for (const auto& [asset, colour] : KindColours)
    {
        request["pictures"].push_back({{"file", files.at("AssetBundle/" + asset)}, {"pixels", grid}});
    }
    // Picture 0 is piece_01, the first entry of KindColours and the round one. Its four corners
    // come after the 19 shared points, at indices 19 to 22; the other pieces are not asked about
    // theirs.
    request["pictures"][0]["pixels"].push_back({0, 0});
    request["pictures"][0]["pixels"].push_back({127, 0});
    request["pictures"][0]["pixels"].push_back({0, 127});
    request["pictures"][0]["pixels"].push_back({127, 127});
    // No pixels are asked for here, as only the width of this picture is checked.
    request["pictures"].push_back({{"file", files.at("AssetBundle/Sprite/Piece/piece_boss")}});
    // The section is copied out, since the document that Read returns is gone after this
    // statement.
    auto answer = Read(request)["pictures"];

    std::set<int> shapes;
    for (const auto& [asset, colour] : KindColours)
    {
        const auto& picture = answer[files.at("AssetBundle/" + asset)];
        EXPECT_EQ(picture["width"], 128) << asset;
        EXPECT_EQ(picture["height"], 128) << asset;
        EXPECT_EQ(picture["bitDepth"], 8);
        EXPECT_EQ(picture["colorType"], 6) << "RGBA";
        // 19 points less the 4 of the eyes leaves 15 for the body.
        const std::size_t body = grid.size() - eyes.size();
        for (std::size_t i = 0; i < body; ++i)
        {
            auto pixel = picture["pixels"][i].get<std::array<int, 4>>();
            EXPECT_EQ(pixel, colour) << asset << " at " << grid[i];
        }
        // Steps by two because the points come in pairs: 15 and 16 are the first eye's pupil and
        // white, 17 and 18 the second's.
        for (std::size_t i = body; i < grid.size(); i += 2)
        {
            auto pupil = picture["pixels"][i].get<std::array<int, 4>>();
            auto white = picture["pixels"][i + 1].get<std::array<int, 4>>();
            // The sum of three channels runs from 0 to 765, so below 150 is an average under 50,
            // and above 700 an average over 233. Thresholds leave room for blended edges, where
            // the body above must match exactly.
            EXPECT_LT(pupil[0] + pupil[1] + pupil[2], 150) << asset << ": a dark pupil at " << grid[i];
            EXPECT_GT(white[0] + white[1] + white[2], 700) << asset << ": the eye's white at " << grid[i + 1];
        }
        // The script's "opaque" number serves as a fingerprint of the outline: a set of five
        // different numbers proves that the five silhouettes differ.
        shapes.insert(picture["opaque"].get<int>());
    }
    EXPECT_EQ(shapes.size(), KindColours.size()) << "five different shapes";
    const auto& round = answer[files.at("AssetBundle/Sprite/Piece/piece_01")]["pixels"];
    // Starts at index 19, right after the shared points, and looks at channel 3, the alpha.
    for (std::size_t corner = grid.size(); corner < grid.size() + 4; ++corner)
    {
        EXPECT_EQ(round[corner][3], 0) << "corner " << corner - grid.size() << " of the round piece";
    }
    // Twice the 128 pixels of an ordinary piece.
    EXPECT_EQ(answer[files.at("AssetBundle/Sprite/Piece/piece_boss")]["width"], 256)
        << "the boss covers 2 x 2 cells";
}

// Python's wave module reads every sound as 16-bit mono; the tap is a short 880 Hz blip (its
// pitch is raised as a chain grows), the jingles are short and the music loops last 8 to 16 s.
TEST_F(GeneratedAssetsPeerTest, SoundsReadByPythonsWaveModule)
{
    nlohmann::json request{{"sounds", nlohmann::json::array()}};
    for (const auto& [key, file] : files)
    {
        if (key.find("/Audio/") != std::string::npos)
        {
            // Only the tap's pitch is checked below, so the dominant frequency is asked for that
            // sound alone.
            request["sounds"].push_back({{"file", file}, {"dominant", key == "BuiltIn/Audio/SE/se_tap"}});
        }
    }
    auto answer = Read(request)["sounds"];
    // Two sounds in BuiltIn, five in AssetBundle and two in RemoteRawBundle. A new sound in the
    // sample content has to be counted here.
    ASSERT_EQ(answer.size(), 9u);
    for (const auto& [key, file] : files)
    {
        if (key.find("/Audio/") == std::string::npos)
        {
            continue;
        }
        const auto& sound = answer[file];
        EXPECT_EQ(sound["channels"], 1) << key;
        // The width is in bytes, so 2 means 16 bits.
        EXPECT_EQ(sound["sampleWidth"], 2) << key;
        // A 16-bit sample reaches 32767 at most, so the loudest one must be at about a quarter of
        // full scale or more.
        EXPECT_GT(sound["peak"].get<int>(), 8000) << key << " is audible";
        // Both numbers are read as double, as whole-number division would drop the fraction that
        // the limits below depend on.
        double seconds = sound["frames"].get<double>() / sound["rate"].get<double>();
        if (key.find("/BGM/") != std::string::npos)
        {
            EXPECT_GE(seconds, 8.0) << key;
            EXPECT_LE(seconds, 16.0) << key;
        }
        else
        {
            EXPECT_LT(seconds, 1.5) << key;
        }
    }
    const auto& tap = answer[files.at("BuiltIn/Audio/SE/se_tap")];
    EXPECT_EQ(tap["rate"], 22050);
    // 0.09 s at 22050 frames a second is about 1985 frames, and the margin of 0.001 s allows some
    // 22 frames either way.
    EXPECT_NEAR(tap["frames"].get<double>() / 22050.0, 0.09, 0.001);
    EXPECT_NEAR(tap["dominant"].get<int>(), 880, 5);
}

TEST_F(GeneratedAssetsPeerTest, TheOpeningVideoHoldsFramesOfOneSize)
{
    const auto& file = files.at("RemoteRawBundle/Video/Opening/opening");
    // The innermost braces make one object, and the level around it a list with that object as its
    // single entry.
    auto video = Read({{"videos", {{{"file", file}}}}})["videos"][file];
    EXPECT_EQ(video["frameRate"], 4);
    // 12 frames at 4 a second make a video of 3 seconds.
    ASSERT_EQ(video["frames"].size(), 12u);
    for (const auto& frame : video["frames"])
    {
        EXPECT_EQ(frame, nlohmann::json::parse("[192, 108]"));
    }
}
