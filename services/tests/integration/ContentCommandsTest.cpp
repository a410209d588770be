/*
 * Drives the content commands as separate runs and checks their output, exit codes and the files
 * they leave. One path goes from diff through update, load and delete back to a full diff; the
 * others build the sample bundles twice, open them with unzip, and recover from a damaged store.
 * Commands in a test share one data folder, so their order matters: a load from a downloaded
 * source needs an update before it.
 */
#include "services/tests/integration/DevServerContent.h"

#include "services/Resource/BundleCryptable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
// A newline at the end of the text adds no empty entry, so the size equals the number of printed
// lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

class ContentCommandsTest : public DevServerContent
{
};
} // namespace

TEST_F(ContentCommandsTest, DiffUpdateLoadAndDeleteAgainstTheDevelopmentServer)
{
    auto diff = Run({"content", "diff"}, true);
    ASSERT_EQ(diff.exitCode, 0) << diff.err;
    auto document = nlohmann::json::parse(diff.out);
    EXPECT_TRUE(document["hasDifference"].get<bool>());
    // 16 in all: nine bundles and two more differences for AssetBundle, three bundles and two more
    // for RemoteRawBundle. The update below prints one line for each.
    EXPECT_EQ(document["differenceCount"], 9 + 2 + 3 + 2);
    EXPECT_EQ(document["sources"][0]["source"], "AssetBundle");
    EXPECT_EQ(document["sources"][1]["bundles"],
              nlohmann::json::parse(R"(["banner", "bgm", "video/opening"])"));

    auto update = Run({"content", "update"}, true);
    ASSERT_EQ(update.exitCode, 0) << update.err;
    auto lines = Lines(update.out);
    ASSERT_EQ(lines.size(), 16u) << update.out;
    // Progress counts up without gaps or repeats, from 1 on the first line to 16 on the last.
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        auto progress = nlohmann::json::parse(lines[k]);
        EXPECT_EQ(progress["completed"], k + 1);
        EXPECT_EQ(progress["count"], 16);
    }
    ExpectStoreEqualsServer("AssetBundle");
    ExpectStoreEqualsServer("RemoteRawBundle");

    auto upToDate = Run({"content", "diff"});
    EXPECT_NE(upToDate.out.find("total: 0 bytes (up to date)"), std::string::npos) << upToDate.out;

    auto texture =
        Run({"content", "load", "Sprite/Piece/piece_03", "--type", "texture", "--scene", "Puzzle"});
    ASSERT_EQ(texture.exitCode, 0) << texture.err;
    // Loading one picture holds two bundles, the one named for the pieces and the common one, with
    // a single reference each.
    EXPECT_EQ(texture.out, "Sprite/Piece/piece_03 (texture 128x128) served by AssetBundle\n"
                           "  AssetBundle/common: 1 reference\n"
                           "  AssetBundle/pieces: 1 reference\n");
    // Even after the update this asset comes from the packaged source, not from a downloaded one.
    auto stage = Run({"content", "load", "Json/stage_01"}, true);
    ASSERT_EQ(stage.exitCode, 0) << stage.err;
    EXPECT_EQ(nlohmann::json::parse(stage.out)["source"], "Streaming");
    auto video = Run({"content", "load", "Video/Opening/opening", "--type", "video"});
    EXPECT_NE(video.out.find("served by RemoteRawBundle"), std::string::npos) << video.out;
    auto missing = Run({"content", "load", "Json/none"});
    EXPECT_EQ(missing.exitCode, 1);

    ASSERT_EQ(Run({"content", "delete"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(StoreRoot("AssetBundle")));
    auto again = nlohmann::json::parse(Run({"content", "diff"}, true).out);
    EXPECT_EQ(again["differenceCount"], 16) << "after a delete everything is downloaded again";
}

TEST_F(ContentCommandsTest, TheBuildIsReproducible)
{
    auto source = std::filesystem::path(TESSEL_SOURCE_DIR) / "content" / "bundles";
    auto first = temp.path / "first";
    auto second = temp.path / "second";
    auto build = Run({"content", "build", source.string(), first.string()});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_NE(build.out.find(
                  "AssetBundle (remote): 9 bundles, 56 assets (50 pictures, 5 sounds, 0 videos generated)"),
              std::string::npos)
        << build.out;
    // The totals span all sources, so they exceed the AssetBundle line above: 51 pictures against
    // 50, 9 sounds against 5.
    EXPECT_NE(build.out.find("generated 51 pictures, 9 sounds, 1 video\n"), std::string::npos) << build.out;
    ASSERT_EQ(Run({"content", "build", source.string(), second.string()}).exitCode, 0);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first))
    {
        if (entry.is_regular_file())
        {
            auto relative = std::filesystem::relative(entry.path(), first);
            std::ifstream a(entry.path(), std::ios::binary);
            // A file absent from the second build opens as an empty stream and so differs from any
            // file with content.
            std::ifstream b(second / relative, std::ios::binary);
            // With both ends given, std::equal also fails on different lengths instead of reading
            // past the shorter file.
            EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                                   std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()))
                << relative;
            ++files;
        }
    }
    // Without this count an empty first build would pass, since the loop would compare nothing.
    EXPECT_GT(files, 10u);
}

// The bundle files are zip archives that a standard tool reads: a plain one as it is, a
// ciphered one once every byte is XORed with the game's key.
TEST_F(ContentCommandsTest, BuiltBundlesAreZipArchivesUnderTheCipher)
{
    // unzip -t checks the stored checksums without extracting, and -qq keeps it quiet; the quotes
    // keep a path with spaces in one argument.
    EXPECT_EQ(
        std::system(("unzip -tqq '" + (ServerRoot("RemoteRawBundle") / "banner").string() + "'").c_str()), 0);
    std::ifstream in(ServerRoot("AssetBundle") / "pieces", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stops here on a missing or empty file, since the next check reads the first byte.
    ASSERT_FALSE(bytes.empty());
    // A zip archive with entries starts with the letters "PK", so a first byte of 'P' would mean
    // the file was stored plain.
    EXPECT_NE(bytes[0], 'P') << "the file is ciphered";
    for (auto& byte : bytes)
    {
        // XOR with the same byte undoes itself. The operands widen to int, hence the cast back to
        // char.
        byte = static_cast<char>(byte ^ 0xad);
    }
    auto plain = temp.path / "pieces.zip";
    // The temporary stream is closed at the end of this statement, so unzip sees the complete
    // file.
    std::ofstream(plain, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(std::system(("unzip -tqq '" + plain.string() + "'").c_str()), 0);
    // Ties the literal used above to the class, so a change of the key shows up here by name.
    EXPECT_EQ(Tessel::BundleCryptable::Key(), 0xad);
}

// A downloaded store damaged by hand does not break the content commands: the packaged source
// still loads, delete works, and the next update installs the store whole.
TEST_F(ContentCommandsTest, ADamagedStoreLeavesThePackagedSourceAndDeleteWorking)
{
    ASSERT_EQ(Run({"content", "update"}).exitCode, 0);
    // Opening the stream truncates the file, so the whole catalog is replaced, not just its
    // beginning.
    std::ofstream(StoreRoot("AssetBundle") / "ContentCatalog", std::ios::binary) << "damaged";

    auto packaged = Run({"content", "load", "Json/stage_01"});
    EXPECT_EQ(packaged.exitCode, 0) << packaged.err;
    EXPECT_NE(packaged.out.find("served by Streaming"), std::string::npos) << packaged.out;
    // Same asset type and name as in the working case, so the failure comes from the damaged
    // catalog.
    auto remote = Run({"content", "load", "Sprite/Piece/piece_03", "--type", "texture"});
    EXPECT_NE(remote.exitCode, 0) << "the damaged source serves nothing";

    // Delete has to succeed without a readable catalog, as it is the way back to a store that the
    // next update can fill.
    auto deleted = Run({"content", "delete"});
    ASSERT_EQ(deleted.exitCode, 0) << deleted.err;
    ASSERT_EQ(Run({"content", "update"}).exitCode, 0);
    ExpectStoreEqualsServer("AssetBundle");
}
