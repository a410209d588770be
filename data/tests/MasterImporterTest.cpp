/*
 * Imports ingame files into a real store and checks the stored rows, the refusals and the cache.
 * EmptyIngame builds a file that is valid but has no rows; tests add rows or break it, and Import
 * passes the dumped text to the importer. A sheet is an array whose first element is ignored,
 * whose second names the columns, and whose rows follow. The tests hold the importer to one rule:
 * a file is taken whole or leaves every table as it was. Limits are shared settings, so the tests
 * that lower them restore them on exit.
 */
#include "data/MasterImporter.h"

#include "data/DatabaseException.h"
#include "data/MasterCache.h"
#include "data/MasterDataException.h"
#include "data/tests/support/StoreFixture.h"
#include "engine/Files/Settings.h"
#include "engine/tests/support/TextDamage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <random>

using namespace Tessel;
using ::testing::HasSubstr;
using Json = nlohmann::json;

class MasterImporterTest : public Testing::StoreFixture
{
protected:
    MasterImporterTest()
    {
        Open();
        // The importer fills existing tables, so all of them are created before any test runs.
        for (const auto* meta : metas.All())
        {
            store.CreateTable(*meta);
        }
    }

    // An ingame file whose sheets hold no rows.
    Json EmptyIngame() const
    {
        Json gameMaster = Json::object();
        // Every ingame table needs a sheet, since a missing one is refused.
        for (const auto* meta : MasterFileTables(metas, MasterFile::Ingame))
        {
            // Names stand in the order of the table's columns, so rows pushed by the tests must
            // list their values in that order.
            Json names = Json::array();
            for (int index = 0; index < meta->ColumnCount(); ++index)
            {
                names.push_back(meta->ColumnName(index));
            }
            gameMaster[std::string(meta->TableName())] = Json::array({"ignored", names});
        }
        return Json{{"gameMaster", gameMaster}};
    }

    void Import(const Json& root) { MasterImporter(store, metas).Import(MasterFile::Ingame, root.dump()); }

    // Takes a snapshot of all ingame tables by name, so that one comparison shows a change in any
    // of them.
    std::map<std::string, std::vector<std::vector<ColumnValue>>> IngameRows()
    {
        std::map<std::string, std::vector<std::vector<ColumnValue>>> rows;
        for (const auto* meta : MasterFileTables(metas, MasterFile::Ingame))
        {
            rows[std::string(meta->TableName())] = store.SelectValues(*meta);
        }
        return rows;
    }
};

TEST_F(MasterImporterTest, ValuesAreReadByTheColumnTypesOfTheTable)
{
    auto root = EmptyIngame();
    auto& gameMaster = root["gameMaster"];
    // Columns in another order, one the table lacks, one left out (json_path keeps its default).
    gameMaster["stage"] = Json::parse(R"([[],
        ["is_difficult", "power", "extra", "id", "stage_id", "chara_id"],
        [true, 120, "ignored", 1, 10, 3],
        ["1", "130", null, 2, 11.0, null],
        ["FALSE", -5, 0, 3, "12", 0]])");
    // A number in a text column is stored as its spelling, "42", and a text holding a number is
    // accepted for a REAL.
    gameMaster["boss_throw"] = Json::parse(R"([[], ["id", "throw_id", "piece_type", "percent"],
        [1, 7, "Brimo", 0.1], [2, 7, 42, "2.5"]])");
    Import(root);

    const auto stages = store.ExecuteSelect(Meta<StageEntity>());
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_TRUE(stages[0].IsDifficult);
    EXPECT_EQ(stages[0].Power, 120);
    EXPECT_EQ(stages[0].StageId, 10);
    EXPECT_EQ(stages[0].CharaId, 3);
    EXPECT_EQ(stages[0].JsonPath, "");
    // The second row arrives as "1", "130", 11.0 and null: the text "1" counts as true, a
    // whole-valued real is a valid integer, and null becomes 0.
    EXPECT_TRUE(stages[1].IsDifficult);
    EXPECT_EQ(stages[1].Power, 130);
    EXPECT_EQ(stages[1].StageId, 11);
    EXPECT_EQ(stages[1].CharaId, 0);
    // "FALSE" is accepted in capitals.
    EXPECT_FALSE(stages[2].IsDifficult);
    EXPECT_EQ(stages[2].Power, -5);

    const auto throws = store.ExecuteSelect(Meta<BossThrowEntity>());
    ASSERT_EQ(throws.size(), 2u);
    // The entity holds a float, so the value is compared with 0.1f, not with the double 0.1.
    EXPECT_EQ(throws[0].Percent, 0.1f);
    EXPECT_EQ(throws[1].PieceType, "42");
    EXPECT_EQ(throws[1].Percent, 2.5f);
}

TEST_F(MasterImporterTest, TextsAreStoredExactlyWhateverTheyHold)
{
    // The explicit length of 12 keeps the zero byte and what follows; without it the string would
    // end at "before".
    const std::string texts[] = {
        std::string("before\0after", 12), "x'); DROP TABLE stage; --", "'", "", "line\nbreak", "ふ😀"};
    auto root = EmptyIngame();
    int id = 0;
    for (const auto& text : texts)
    {
        // Values in braces are evaluated from left to right, so both use the raised id. Pushed
        // onto an array, the braced list becomes one row.
        root["gameMaster"]["stage"].push_back({++id, id, 100, 1, false, text});
    }
    Import(root);
    const auto stages = store.ExecuteSelect(Meta<StageEntity>());
    ASSERT_EQ(stages.size(), std::size(texts));
    for (std::size_t i = 0; i < stages.size(); ++i)
    {
        EXPECT_EQ(stages[i].JsonPath, texts[i]);
    }
    EXPECT_EQ(store.CountRows(Meta<SpecialLinkEntity>()), 0);
}

TEST_F(MasterImporterTest, ASheetOfOnlyItsTwoHeaderElementsLeavesItsTableEmpty)
{
    auto root = EmptyIngame();
    root["gameMaster"]["special_link"].push_back({1, 5, "OneLine"});
    Import(root);
    ASSERT_EQ(store.CountRows(Meta<SpecialLinkEntity>()), 1);

    // An import replaces the table's content: the row of the first file must not survive a second
    // file without rows.
    Import(EmptyIngame());
    EXPECT_EQ(store.CountRows(Meta<SpecialLinkEntity>()), 0);
}

TEST_F(MasterImporterTest, AFileThatFailsLeavesEveryTableAsItWas)
{
    auto valid = EmptyIngame();
    valid["gameMaster"]["special_link"].push_back({1, 5, "OneLine"});
    valid["gameMaster"]["stage"].push_back({1, 1, 100, 1, false, "stage_01.json"});
    Import(valid);
    // The state every failing import below must leave behind.
    const auto before = IngameRows();

    struct Case
    {
        const char* name;
        // Edits a file that would import without it, so the refusal comes from this one change.
        std::function<void(Json&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"no gameMaster",
         [](Json& root) {
             // The key is matched with its case, so "gamemaster" does not count.
             root = Json{{"gamemaster", root["gameMaster"]}};
         },
         "root key is not found, invalid json. key : gameMaster"},
        {"root is no object", [](Json& root) { root = Json::array({root}); },
         "root key is not found, invalid json. key : gameMaster"},
        {"missing table", [](Json& root) { root["gameMaster"].erase("stage_reward"); },
         "key is not found. key : stage_reward"},
        {"one element", [](Json& root) { root["gameMaster"]["stage_reward"] = Json::array({Json::array()}); },
         "columns is invalid, should be 2 or higher. columnCount : 1."},
        {"no element", [](Json& root) { root["gameMaster"]["stage_reward"] = Json::array(); },
         "columns is invalid, should be 2 or higher. columnCount : 0."},
        {"bad integer",
         [](Json& root) {
             root["gameMaster"]["stage_reward_detail"].push_back({1, "a", "b", "many", 0});
         },
         R"(stage_reward_detail row id 1 (sheet row 1), column amount: "many" is not a valid INTEGER)"},
        {"integer out of range",
         [](Json& root) {
             // This is 2 to the power 32; cut to 32 bits it would silently become 0.
             root["gameMaster"]["stage_reward_detail"].push_back({1, "a", "b", 4294967296, 0});
         },
         "stage_reward_detail row id 1 (sheet row 1), column amount: 4294967296 is not a valid INTEGER"},
        {"bad boolean",
         [](Json& root) {
             // The loop has already put one row into the stage sheet, so this one is sheet row 2.
             root["gameMaster"]["stage"].push_back({2, 2, 100, 1, "yes", ""});
         },
         R"(stage row id 2 (sheet row 2), column is_difficult: "yes" is not a valid BOOLEAN)"},
        {"real beyond float range",
         [](Json& root) {
             // 1e39 is a finite double but lies above the largest float, about 3.4e38.
             root["gameMaster"]["boss_throw"].push_back({1, 7, "Brimo", 1e39});
         },
         "boss_throw row id 1 (sheet row 1), column percent: 1e+39 is not a valid REAL"},
        {"nan text",
         [](Json& root) {
             // Common number parsers accept "nan" and "inf" as text, so the importer has to refuse
             // them itself.
             root["gameMaster"]["stage_reward_detail"].push_back({1, "a", "b", 1, "nan"});
         },
         R"(stage_reward_detail row id 1 (sheet row 1), column percent: "nan" is not a valid REAL)"},
        {"inf text",
         [](Json& root) {
             root["gameMaster"]["stage_reward"].push_back({1, "", "", "", "", "", "-inf"});
         },
         R"(stage_reward row id 1 (sheet row 1), column percent: "-inf" is not a valid REAL)"},
        {"short row",
         [](Json& root) {
             // Two values where the header names five columns.
             root["gameMaster"]["stage_reward_detail"].push_back({1, "a"});
         },
         "stage_reward_detail row id 1 (sheet row 1): expected an array of 5 values"},
        {"a row named by its id and its place",
         [](Json& root) {
             // The id, 57, and the place, 2, differ here, which shows that the message reports
             // both and does not mix them up.
             root["gameMaster"]["stage"].push_back({57, 3, "x", 1, false, ""});
         },
         R"(stage row id 57 (sheet row 2), column power: "x" is not a valid INTEGER)"},
        {"a row without a readable id",
         [](Json& root) {
             // With no id to name, the message falls back to the row's place in the sheet.
             root["gameMaster"]["stage"].push_back({"x", 3, 1, 1, false, ""});
         },
         R"(stage sheet row 2, column id: "x" is not a valid INTEGER)"},
        // Only a short prefix of the value, escaped: no line of the file's own.
        {"a long bad value",
         [](Json& root) {
             root["gameMaster"]["stage"].push_back(
                 {3, 3, "one\nline " + std::string(300, 'x'), 1, false, ""});
         },
         R"(stage row id 3 (sheet row 2), column power: "one\u000aline xxxxxxxxxxxxxxxxxxxxxxx"… is not a valid INTEGER)"},
        {"duplicate id",
         [](Json& root) {
             // Id 1 is taken by the row that the loop adds before the change.
             root["gameMaster"]["stage"].push_back({1, 2, 100, 1, false, ""});
         },
         "stage: PrimaryIndex 1 appears more than once"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case also rewrites the tables before the failing one.
        auto root = EmptyIngame();
        root["gameMaster"]["bonus_stage"].push_back({1, 1, 1, 1, false, 3, "bonus.json"});
        // The stage row reuses id 1 but with power 200 where the stored row has 100, so a partly
        // written file would show in the comparison.
        root["gameMaster"]["stage"].push_back({1, 2, 200, 2, true, "stage_02.json"});
        c.change(root);
        try
        {
            Import(root);
            ADD_FAILURE() << "the import succeeded";
        }
        catch (const std::exception& e)
        {
            // Caught as std::exception, so the check covers a refusal from the importer and one
            // from the database alike.
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(IngameRows(), before);
    }
}

TEST_F(MasterImporterTest, RepeatedKeysAreRefusedRatherThanOneOfThemChosen)
{
    // A Json object cannot hold a key twice, so the repeated keys are spliced into the dumped
    // text.
    const auto text = EmptyIngame().dump();
    const std::string gameMaster = R"({"gameMaster":)";
    // The cut below relies on the dump starting with exactly this prefix.
    ASSERT_EQ(text.rfind(gameMaster, 0), 0u);
    // Drops the prefix and the root's closing brace, leaving the object of sheets with its own
    // braces.
    const auto sheets = text.substr(gameMaster.size(), text.size() - gameMaster.size() - 1);
    const std::pair<std::string, const char*> cases[] = {
        // The stage sheet once more, holding a row, after the first one.
        {gameMaster + sheets.substr(0, sheets.size() - 1) + R"(,"stage":[[],["id"],[9]]})" + "}",
         "gameMaster holds the table stage twice"},
        {gameMaster + sheets + R"(,"gameMaster":)" + sheets + "}", "the root holds the key gameMaster twice"},
    };
    for (const auto& [file, message] : cases)
    {
        SCOPED_TRACE(message);
        try
        {
            MasterImporter(store, metas).Import(MasterFile::Ingame, file);
            ADD_FAILURE() << "the import succeeded";
        }
        catch (const MasterDataException& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
        // Neither the first sheet nor the second may be written; the second one's row with id 9
        // would show up here.
        EXPECT_EQ(store.CountRows(Meta<StageEntity>()), 0);
    }
}

TEST_F(MasterImporterTest, ValuesAndTextsBeyondTheirLimitsAreRefusedByTableRowAndColumn)
{
    auto& settings = Engine::Settings::Instance();
    settings.Set("master.maxValueBytes", 64);
    settings.Set("master.maxTextBytes", 100);
    // Resets both limits when the test ends, also when an exception or a fatal assertion leaves it
    // early.
    struct Restore
    {
        ~Restore()
        {
            Engine::Settings::Instance().Set("master.maxValueBytes", nullptr);
            Engine::Settings::Instance().Set("master.maxTextBytes", nullptr);
        }
    } restore;

    // In the second case each text of 60 bytes is within the 64 allowed for a value, but 120 bytes
    // together pass the 100 allowed for the file.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{std::string(65, 'v')},
         "stage row id 1 (sheet row 1), column json_path: a value longer than 64 bytes (the setting "
         "master.maxValueBytes)"},
        // 60 + 60 bytes of texts in the file: the second one passes the file's bound.
        {{std::string(60, 'a'), std::string(60, 'b')},
         "stage row id 2 (sheet row 2), column json_path: the texts of the file pass 100 bytes (the setting "
         "master.maxTextBytes)"},
    };
    for (const auto& [texts, message] : cases)
    {
        SCOPED_TRACE(message);
        auto root = EmptyIngame();
        int id = 0;
        for (const auto& text : texts)
        {
            root["gameMaster"]["stage"].push_back({++id, id, 100, 1, false, text});
        }
        try
        {
            Import(root);
            ADD_FAILURE() << "the import succeeded";
        }
        catch (const MasterDataException& e)
        {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
        EXPECT_EQ(store.CountRows(Meta<StageEntity>()), 0);
    }
    // Within both bounds the same rows are written.
    auto root = EmptyIngame();
    // Exactly 64 bytes: the bound itself is still allowed.
    root["gameMaster"]["stage"].push_back({1, 1, 100, 1, false, std::string(64, 'v')});
    Import(root);
    EXPECT_EQ(store.CountRows(Meta<StageEntity>()), 1);
}

TEST_F(MasterImporterTest, RealsAreStoredAsWrittenEvenBeyondAFloatsPrecision)
{
    auto root = EmptyIngame();
    root["gameMaster"]["boss_throw"] = Json::parse(R"([[], ["id", "throw_id", "piece_type", "percent"],
        [1, 7, "a", 1e-50], [2, 7, "b", 0.1], [3, 7, "c", 0.30000001192092896]])");
    Import(root);
    // SelectValues gives the stored doubles. Entities hold the percent as a float, where 1e-50
    // would become 0.
    const auto rows = store.SelectValues(Meta<BossThrowEntity>());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::get<double>(rows[0][3]), 1e-50);
    EXPECT_EQ(std::get<double>(rows[1][3]), 0.1);
    // This is the float nearest to 0.3 written out as a double, and it must not be rounded back to
    // 0.3.
    EXPECT_EQ(std::get<double>(rows[2][3]), 0.30000001192092896);
}

TEST_F(MasterImporterTest, DamagedFilesAreImportedOrRefusedWholeAndTheCacheHoldsWhatTheTablesHold)
{
    auto& settings = Engine::Settings::Instance();
    settings.Set("master.maxValueBytes", 40);
    settings.Set("master.maxTextBytes", 200);
    struct Restore
    {
        ~Restore()
        {
            Engine::Settings::Instance().Set("master.maxValueBytes", nullptr);
            Engine::Settings::Instance().Set("master.maxTextBytes", nullptr);
        }
    } restore;
    auto valid = EmptyIngame();
    // The row with id 2 comes before id 1, so a cache that kept another order than the select
    // would fail the comparison by index.
    valid["gameMaster"]["stage"].push_back({2, 2, 200, 2, true, "stage_02.json"});
    valid["gameMaster"]["stage"].push_back({1, 1, 100, 1, "false", "stage_01.json"});
    valid["gameMaster"]["boss_throw"].push_back({1, 7, "Brimo", 0.25});
    const auto text = valid.dump();
    std::mt19937 random(27);
    const std::string alphabet = "{}[]\":,\\ 0123456789.eE-+tfnrul";
    // One cache serves all rounds, so after a refused file it must still hold the rows of the last
    // accepted one.
    IngameCache cache(store, metas);
    for (int round = 0; round < 400; ++round)
    {
        // The damage starts from the valid text each round and does not pile up.
        const auto damaged = DamageText(text, random, alphabet, 4, 6);
        // Each round gets a fresh collector, so rows gathered from a refused file cannot reach the
        // next import.
        IngameCache::Collector rows(cache);
        try
        {
            // Two exception classes count as a refusal; anything else escapes and fails the test.
            MasterImporter(store, metas).Import(MasterFile::Ingame, damaged, "fuzz", &rows);
        }
        catch (const MasterDataException&)
        {
        }
        catch (const DatabaseException&)
        {
        }
        // After success or failure alike, the cache holds exactly the rows of the last file the
        // tables took.
        const auto& stages = cache.Entities<StageEntity>();
        const auto stored = store.ExecuteSelect(Meta<StageEntity>());
        // Stops the test on different sizes, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(stages.size(), stored.size()) << damaged;
        for (std::size_t i = 0; i < stages.size(); ++i)
        {
            EXPECT_EQ(stages[i].PrimaryIndex, stored[i].PrimaryIndex) << damaged;
            EXPECT_EQ(stages[i].Power, stored[i].Power) << damaged;
            EXPECT_EQ(stages[i].JsonPath, stored[i].JsonPath) << damaged;
        }
    }
}
