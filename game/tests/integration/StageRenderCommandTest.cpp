/*
 * Runs the built tessel program as a child process and judges its stage render command from
 * outside: by exit code, printed text and the PNG it leaves behind. The first test writes a moves
 * file, has the board drawn and compares the picture with a sprite generated in the test itself.
 * The second passes input the command has to refuse and checks that no picture appears. Both go
 * through RunTessel, so the program has to be built under TESSEL_BINARY_DIR before they run.
 */
#include "delivery/Build/AssetGenerator.h"

#include "engine/Assets/Texture2D.h"
#include "engine/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

struct Output
{
    int exitCode;
    std::string text;
};

// Runs the built program; standard error joins the output.
Output RunTessel(const std::string& arguments)
{
    // The shell splits the arguments at spaces, so one string carries them all. Because of 2>&1,
    // messages on standard error can be searched in text, and a --json report parses only when
    // nothing else is printed.
    const std::string command = std::string(TESSEL_BINARY_DIR) + "/tools/tessel/tessel " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    // A read of 0 bytes ends the loop. Appending by count keeps the last, partly filled buffer
    // exact.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        text.append(buffer, read);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code. Anything but a normal exit becomes -1, which
    // matches neither the 0 nor the 1 the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

std::shared_ptr<Engine::Texture2D> ReadPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Engine::Texture2D::FromPng(file.string(), std::as_bytes(std::span(bytes.data(), bytes.size())));
}

std::string StageData(const char* name)
{
    return std::string(TESSEL_SOURCE_DIR) + "/game/tests/data/" + name;
}

// The longest run of pixels of exactly the colour down the picture's column.
int LongestRun(const Engine::Texture2D& picture, int x, const std::uint8_t* colour)
{
    int longest = 0;
    int run = 0;
    for (int y = 0; y < picture.Height(); ++y)
    {
        // Pixels lie row after row, four bytes each: in a picture 1080 wide, x 540 of row 1 starts
        // at (1080 + 540) * 4 = 6480.
        const auto* pixel = &picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4];
        // The fourth byte is not compared. A differing pixel puts the run back to 0, so runs of 3
        // and then 5 give 5.
        run = pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2] ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

TEST(StageRenderCommandTest, DrawsTheBoardAfterTheMovesWithTheBuiltContentsSprites)
{
    TemporaryFolder folder("stage-render");
    const auto moves = folder.Path() / "moves.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(moves) << "[[[0, 0], [1, 0], [2, 0]]]";
    const auto out = folder.Path() / "board.png";
    const auto result = RunTessel("--json stage render " + StageData("one_move_clear.json") + " --moves " +
                                  moves.string() + " --out " + out.string());
    ASSERT_EQ(result.exitCode, 0) << result.text;
    const auto report = nlohmann::json::parse(result.text);
    EXPECT_EQ(report["accepted"], 1);
    EXPECT_EQ(report["movesLeft"], 4);
    const auto picture = ReadPng(out);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 1080);
    EXPECT_EQ(picture->Height(), 1920);
    // The middle line holds only Kelvo pieces after the move (the refill is Kelvo too): its
    // column shows the Kelvo sprite's own centre colour (as the content build generates it)
    // over much of a cell.
    const auto png = Courier::AssetGenerator::Generate(
        "piece_02", std::string(TESSEL_SOURCE_DIR) + "/content/bundles/AssetBundle/Sprite/Piece/piece_02.picture.json");
    const auto kelvo = Engine::Texture2D::FromPng("piece_02", std::as_bytes(std::span(png.bytes)));
    ASSERT_TRUE(kelvo);
    // Points into kelvo's pixels, so kelvo has to outlive it.
    const auto* centre =
        &kelvo->Pixels()[(static_cast<std::size_t>(kelvo->Height() / 2) * kelvo->Width() + kelvo->Width() / 2) * 4];
    EXPECT_GT(LongestRun(*picture, picture->Width() / 2, centre), 100);
}

TEST(StageRenderCommandTest, RefusesWhatItCannotRead)
{
    TemporaryFolder folder("stage-render");
    const auto bad = folder.Path() / "bad.json";
    std::ofstream(bad) << "{\"not\": \"moves\"}";
    const auto out = (folder.Path() / "board.png").string();
    struct Case
    {
        std::string arguments;
        std::string message;
    };
    for (const auto& test :
         {Case{"stage render " + (folder.Path() / "missing.json").string() + " --out " + out, "cannot read stage file"},
          Case{"stage render " + StageData("one_move_clear.json") + " --moves " + bad.string() + " --out " + out,
               "expected an array of moves"},
          Case{"stage render " + StageData("one_move_clear.json") + " --content " +
                   (folder.Path() / "nowhere").string() + " --out " + out,
               "no content folder"}})
    {
        const auto result = RunTessel(test.arguments);
        EXPECT_EQ(result.exitCode, 1) << test.arguments;
        EXPECT_NE(result.text.find(test.message), std::string::npos) << result.text;
        // The cases share one output path, so a picture left by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}
