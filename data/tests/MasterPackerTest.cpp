/*
 * Packs the sample JSON sources into encrypted zip files in a temporary folder and reads them back
 * through DataModel::GetUnzipData. Each test gets a fresh fixture, so the output folder is absent
 * until PackDirectory creates it. The tests pin the order and layout of the packed tables, the
 * refusal of sources that do not fit, and the rows generated when a seed is passed. Several tests
 * pack twice into the same folder and compare the bytes of both runs.
 */
#include "data/MasterPacker.h"

#include "data/DataModel.h"
#include "data/MasterDataException.h"
#include "data/tests/support/TempFolder.h"
#include "engine/Files/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

using namespace Tessel;
using ::testing::HasSubstr;
using Json = nlohmann::json;

namespace
{
// Tests that need altered sources copy this folder first and change only the copy.
const std::filesystem::path SampleSources = TESSEL_SOURCE_DIR "/content/master";

// A path that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

class MasterPackerTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the folder exists when its path is read here.
    MasterPackerTest() { Engine::Paths::SetTemporaryCachePath(folder.Path() / "cache"); }

    // Nothing in the fixture creates this folder, which lets the refusal test treat its existence
    // as proof of writing.
    std::filesystem::path Out() const { return folder.Path() / "out"; }

    // Takes the name without its extensions. Content that does not parse makes Json::parse throw,
    // which fails the calling test.
    Json ReadBack(const std::string& name)
    {
        return Json::parse(DataModel::GetUnzipData(ReadBytes(Out() / (name + ".json.encrypted.zip"))));
    }

    Testing::TempFolder folder;
    MasterPacker packer{MasterFileCipher::FromSettings()};
};

TEST_F(MasterPackerTest, TheSampleSourcesBecomeFourFilesThatTheClientReads)
{
    const auto files = packer.PackDirectory(SampleSources, Out());
    // Stops the test here if the count is off, because the next lines index the third element.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[2].File, MasterFile::Ingame);
    EXPECT_EQ(files[2].Path, Out() / "ingame.json.encrypted.zip");
    EXPECT_EQ(files[2].Rows.size(), 11u);

    // The tables of the file, in the order in which the client writes them.
    EXPECT_EQ(files[2].Rows[7], std::make_pair(std::string("stage_detail"), std::size_t{20}));
    EXPECT_EQ(files[2].Rows[8], std::make_pair(std::string("stage"), std::size_t{20}));

    const auto ingame = ReadBack("ingame")["gameMaster"];
    EXPECT_EQ(ingame.size(), 11u);
    // Each table is an array: element 0 holds the column types, element 1 the column names, and
    // the data rows start at element 2.
    const auto& stage = ingame["stage"];
    EXPECT_EQ(stage[0], Json({"INTEGER", "INTEGER", "INTEGER", "INTEGER", "BOOLEAN", "TEXT"}));
    EXPECT_EQ(stage[1], Json({"id", "stage_id", "power", "chara_id", "is_difficult", "json_path"}));
    // The comparison is typed: a packed 0 in place of false would not be equal.
    EXPECT_EQ(stage[2], Json({1, 1, 100, 1, false, "stage_01.json"}));

    // The same sources give the same bytes.
    const auto first = ReadBytes(Out() / "gacha.json.encrypted.zip");
    // Overwrites the files just read, so a time stamp or random value in the output would show up
    // as a difference.
    packer.PackDirectory(SampleSources, Out());
    EXPECT_EQ(ReadBytes(Out() / "gacha.json.encrypted.zip"), first);
}

TEST_F(MasterPackerTest, SourcesThatDoNotMatchTheirTableAreRefusedAndNothingIsWritten)
{
    // The name also serves as the folder of the copied sources, so it has to be unique and valid
    // as a path.
    struct Case
    {
        const char* name;
        std::function<void(const std::filesystem::path&)> change;
        const char* message;
    };
    // Opening the stream truncates, so this replaces a sample file or adds a new one. The
    // temporary stream closes at the end of the statement, before the packer reads the folder.
    const auto write = [](const char* file, const char* text)
    { return [file, text](const std::filesystem::path& dir) { std::ofstream(dir / file) << text; }; };
    const Case cases[] = {
        {"a column missing", write("word.json", R"({"columns": ["id", "keyword"], "rows": []})"),
         R"(the columns ["id","keyword"] do not match table word: ["id","keyword","text"])"},
        {"columns out of order", write("word.json", R"({"columns": ["id", "text", "keyword"], "rows": []})"),
         "do not match table word"},
        {"not a sheet source", write("word.json", R"([["id"]])"), "expected {\"columns\""},
        {"not JSON", write("word.json", "{"), "not valid JSON"},
        {"a value of the wrong type",
         write("stage.json", R"({"columns": ["id","stage_id","power","chara_id","is_difficult","json_path"],
                                 "rows": [[1, 1, "strong", 1, false, "a.json"]]})"),
         R"(stage row id 1 (sheet row 1), column power: "strong" is not a valid INTEGER)"},
        {"two rows with one id",
         write("word.json", R"({"columns": ["id","keyword","text"], "rows": [[1,"a","b"],[1,"c","d"]]})"),
         "PrimaryIndex 1 appears more than once"},
        {"a table without source", [](const auto& dir) { std::filesystem::remove(dir / "gacha_base.json"); },
         "no source gacha_base.json for table gacha_base"},
        {"a source of no table", write("gacha_bases.json", R"({"columns": ["id"], "rows": []})"),
         "gacha_bases.json: no master table of that name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto sources = folder.Path() / c.name;
        std::filesystem::copy(SampleSources, sources);
        c.change(sources);
        try
        {
            packer.PackDirectory(sources, Out());
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "the sources were packed";
        }
        catch (const MasterDataException& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        // All cases share this output folder, so one case that writes makes the later ones fail
        // here too.
        EXPECT_FALSE(std::filesystem::exists(Out()));
    }
}

TEST_F(MasterPackerTest, TheSampleRowsAreAddedFromTheirSeedAboveTheHandWrittenIds)
{
    const auto files = packer.PackDirectory(SampleSources, Out(), 1);
    const auto outgame = ReadBack("outgame")["gameMaster"];
    // Leaves out the type and name elements: a sheet of 3002 elements has 3000 rows.
    const auto rowCount = [&](const char* table) { return outgame[table].size() - 2; };
    EXPECT_GE(rowCount("word"), 3000u);
    EXPECT_GE(rowCount("ng_word"), 3000u);
    EXPECT_GE(rowCount("mission"), 2000u);
    EXPECT_GE(rowCount("fluffer_exp_table"), 5000u);

    // The hand-written rows come first, unchanged; the generated ones count up from 100000.
    const auto handWritten = Json::parse(std::ifstream(SampleSources / "word.json"))["rows"];
    const auto& words = outgame["word"];
    for (std::size_t row = 0; row < handWritten.size(); ++row)
    {
        EXPECT_EQ(words[row + 2], handWritten[row]);
    }
    // With n hand-written rows, the last one sits at element n + 1, so n + 2 is the first
    // generated row; its element 0 is the id.
    EXPECT_EQ(words[handWritten.size() + 2][0], 100000);
    // Generated missions all ended before any hand-written row starts: none is ever open.
    for (std::size_t row = 2; row < outgame["mission"].size(); ++row)
    {
        const auto& mission = outgame["mission"][row];
        if (mission[0].get<int>() >= 100000)
        {
            // Text in this year-first, zero-padded form sorts in time order, so a plain string
            // comparison is enough.
            ASSERT_LT(mission[18].get<std::string>(), "2024-01-01 00:00:00") << mission.dump();
        }
    }

    // The same seed gives the same bytes, another seed other rows.
    const auto first = ReadBytes(Out() / "outgame.json.encrypted.zip");
    packer.PackDirectory(SampleSources, Out(), 1);
    EXPECT_EQ(ReadBytes(Out() / "outgame.json.encrypted.zip"), first);
    packer.PackDirectory(SampleSources, Out(), 2);
    EXPECT_NE(ReadBytes(Out() / "outgame.json.encrypted.zip"), first);
}

TEST_F(MasterPackerTest, AHandWrittenRowInTheIdsOfTheSampleRowsIsRefused)
{
    const auto sources = folder.Path() / "sources";
    std::filesystem::copy(SampleSources, sources);
    // 100000 is the first generated id, so this single row collides as soon as a seed is passed.
    std::ofstream(sources / "ng_word.json") << R"({"columns": ["id", "word"], "rows": [[100000, "x"]]})";
    try
    {
        packer.PackDirectory(sources, Out(), 1);
        ADD_FAILURE() << "the sources were packed";
    }
    catch (const MasterDataException& e)
    {
        EXPECT_THAT(e.what(),
                    HasSubstr("ng_word: the hand-written row 100000 takes an id of the generated rows"));
    }
    // Without generated rows the same row is a row like any other.
    EXPECT_NO_THROW(packer.PackDirectory(sources, Out()));
}
