/*
 * Pins down how StageJsonReader turns stage JSON into layers, goals, created kinds and a move
 * count. Tables of cases cover trimming, goals and fatal errors, and single tests cover the other
 * layers, logged fallbacks, size limits and loading through a loader callback. Values that are
 * readable but unknown fall back to a default, in many cases with a warning, whereas malformed or
 * impossible input throws PuzzleException and leaves the previous results in place. Several tests
 * read twice with one reader to show what a later read replaces or keeps.
 */
#include "puzzle/Stage/StageJsonReader.h"

#include "puzzle/PuzzleException.h"

#include "engine/Files/Settings.h"
#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{
using Rows = std::map<int, int>;

struct TrimCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    const char* json;
    // Maps line to row to value, with lines numbered after trimming.
    FieldLayer pieces;
    // Counted from the first kept line, so an entry before it turns negative.
    std::vector<int> createLines;
};

const TrimCase trimCases[] = {
    {"LeadingEmptyLinesShiftLinesAndCreateLine",
     R"({"Stage": [[0, 0], [0, 0], [1, 2], [3, 4]], "CreateLine": [2, 3, 0]})",
     {{0, Rows{{0, 1}, {1, 2}}}, {1, Rows{{0, 3}, {1, 4}}}},
     {0, 1, -2}},
    {"TrailingEmptyLinesAreDroppedMiddleOnesKept",
     R"({"Stage": [[1], [0], [2], [0, 0]]})",
     {{0, Rows{{0, 1}}}, {1, Rows{{0, 0}}}, {2, Rows{{0, 2}}}},
     {}},
    {"LeadingZeroCellsKeepTheirRows",
     R"({"Stage": [[0, 0, 1, 2]]})",
     {{0, Rows{{0, 0}, {1, 0}, {2, 1}, {3, 2}}}},
     {}},
    {"CellInTheFileReadsAsRandom", R"({"Stage": [[-3, "1"]]})", {{0, Rows{{0, -2}, {1, 1}}}}, {}},
    {"BossAnchorClaimsItsSquare",
     R"({"Stage": [[3001, 1], [1, 1]]})",
     {{0, Rows{{0, 3001}, {1, -3}}}, {1, Rows{{0, -3}, {1, -3}}}},
     {}},
    {"LargePieceInTheTopRowClaimsNothing",
     R"({"Stage": [[1, 3001], [1, 1]]})",
     {{0, Rows{{0, 1}, {1, 3001}}}, {1, Rows{{0, 1}, {1, 1}}}},
     {}},
    {"LargePieceInTheLastLineClaimsNothing",
     R"({"Stage": [[1, 1], [2002, 1]]})",
     {{0, Rows{{0, 1}, {1, 1}}}, {1, Rows{{0, 2002}, {1, 1}}}},
     {}},
    {"NoStageMeansNoLines", R"({"CreateLine": [1]})", {}, {1}},
};

class TrimTest : public ::testing::TestWithParam<TrimCase>
{
};

TEST_P(TrimTest, KeepsTheBoardBetweenTheFirstAndLastNonEmptyLine)
{
    StageJsonReader reader;
    reader.ReadFieldPieces(GetParam().json);
    EXPECT_EQ(reader.FieldPieces(), GetParam().pieces);
    EXPECT_EQ(reader.CreateLineList(), GetParam().createLines);
}

INSTANTIATE_TEST_SUITE_P(StageJsonReader, TrimTest, ::testing::ValuesIn(trimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StageJsonReaderTest, LayersFollowTheKeptLinesAndTheLastLinesLength)
{
    StageJsonReader reader;
    reader.ReadFieldPieces(R"({
        "Stage":          [[0, 0], [1, 1], [1, 1, 1]],
        "Gimmick":        [[9, 9], [1, 2, 21, 4], [31, 32, 61, 99]],
        "GimmickCount":   [[0], [0, 5]],
        "BlockLineRight": [[0], [1, 0, 2]]
    })");
    EXPECT_EQ(reader.Gimmicks(),
              (FieldLayer{{0, Rows{{0, 1}, {1, 2}, {2, 21}}}, {1, Rows{{0, 31}, {1, 32}, {2, 61}}}}));
    EXPECT_EQ(reader.GimmickCounts(), (FieldLayer{{0, Rows{{0, 0}, {1, 5}}}}));
    EXPECT_EQ(reader.BlockLineRights(), (FieldLayer{{0, Rows{{0, 1}, {1, 0}, {2, 2}}}}));
    EXPECT_TRUE(reader.BlockLineBottoms().empty());
    EXPECT_TRUE(reader.BeltConveyors().empty());
    EXPECT_TRUE(reader.HasBlockLine(BlockLineType::Breakable));
    EXPECT_FALSE(reader.HasBeltConveyor());
    EXPECT_TRUE(reader.HasPiece(FieldPieceType::Brimo));
    EXPECT_FALSE(reader.HasPiece(FieldPieceType::Cat));
}

// With one kept line that is also the last, the first non-zero cell sets where the other layers
// start. Here that is row 1, so Gimmick [7, 21, 1] loses the 7 and gives 21 at row 0 and 1 at row
// 1, while the pieces keep rows 0 to 2.
TEST(StageJsonReaderTest, ASingleLineAtTheEndReadsItsLayersFromItsFirstNonZeroRow)
{
    StageJsonReader reader;
    reader.ReadFieldPieces(R"({"Stage": [[0, 0], [0, 1, 2]], "Gimmick": [[0, 0], [7, 21, 1]]})");
    EXPECT_EQ(reader.FieldPieces(), (FieldLayer{{0, Rows{{0, 0}, {1, 1}, {2, 2}}}}));
    EXPECT_EQ(reader.Gimmicks(), (FieldLayer{{0, Rows{{0, 21}, {1, 1}}}}));
}

struct MissionCase
{
    const char* name;
    const char* json;
    MissionDictionary missions;
};

// A key may be a condition's name or its number, and a count may be a number or a numeric string:
// {"7": "2"} asks for two Cat. An unknown name or number keeps its count but becomes Brimo, while
// a missing or empty Mission becomes twenty Brimo.
const MissionCase missionCases[] = {
    {"BoxMeansCorn", R"({"Mission": {"Box": 5}})", {{ClearConditionsType::Corn, 5}}},
    {"UnknownNameMeansBrimo", R"({"Mission": {"Nothing": 5}})", {{ClearConditionsType::Brimo, 5}}},
    {"EmptyMeansBrimoTwenty", R"({"Mission": {}})", {{ClearConditionsType::Brimo, 20}}},
    {"MissingMeansBrimoTwenty", R"({})", {{ClearConditionsType::Brimo, 20}}},
    {"NamesAreCaseSensitive", R"({"Mission": {"cat": 2}})", {{ClearConditionsType::Brimo, 2}}},
    {"DefinedNumberIsItsCondition", R"({"Mission": {"7": "2"}})", {{ClearConditionsType::Cat, 2}}},
    {"UndefinedNumberMeansBrimo", R"({"Mission": {"99": 2}})", {{ClearConditionsType::Brimo, 2}}},
    {"FileOrderIsKept",
     R"({"Mission": {"Score": 900, "Gold": 2, "Kelvo": 3}})",
     {{ClearConditionsType::Score, 900}, {ClearConditionsType::Gold, 2}, {ClearConditionsType::Kelvo, 3}}},
};

class MissionTest : public ::testing::TestWithParam<MissionCase>
{
};

TEST_P(MissionTest, ReadsGoalsWithTheirFallbacks)
{
    StageJsonReader everything;
    everything.ReadFieldPieces(GetParam().json);
    EXPECT_EQ(everything.MissionDic(), GetParam().missions);
    // A second, fresh reader proves that the goals-only path gives the same result by itself,
    // without anything left from the full read.
    StageJsonReader goalsOnly;
    goalsOnly.ReadClearConditions(GetParam().json);
    EXPECT_EQ(goalsOnly.MissionDic(), GetParam().missions);
}

INSTANTIATE_TEST_SUITE_P(StageJsonReader, MissionTest, ::testing::ValuesIn(missionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each entry falls back separately: "Nothing" becomes Brimo without disturbing its neighbours, and
// "5" is read as the number of Mivel. Spaces around the 12 are ignored.
TEST(StageJsonReaderTest, CreatePieceTypesAndMovesFallBackPerValue)
{
    StageJsonReader reader;
    reader.ReadFieldPieces(R"({"CreatePieceType": ["Kelvo", "Nothing", "5"], "Moves": " 12 "})");
    EXPECT_EQ(
        reader.CreatePieceTypeList(),
        (std::vector<FieldPieceType>{FieldPieceType::Kelvo, FieldPieceType::Brimo, FieldPieceType::Mivel}));
    EXPECT_EQ(reader.Moves(), 12);

    // The second document has no Moves, so the count returns to the default 20 and does not keep
    // the 12 of the first read.
    reader.ReadFieldPieces(R"({"CreatePieceType": []})");
    EXPECT_EQ(reader.CreatePieceTypeList(), std::vector<FieldPieceType>{FieldPieceType::Brimo});
    EXPECT_EQ(reader.Moves(), 20);
}

TEST(StageJsonReaderTest, OnlyNormalKindsAreCreatedOthersAreLoggedAndDropped)
{
    Engine::ScopedTestLog log;
    StageJsonReader reader;
    reader.ReadFieldPieces(R"({"CreatePieceType": ["Cat", "Bomb", "Kelvo", "Random", "Yarrel", "1"]})");
    // The Brimo comes from the "1" at the end of the list, not from the fallback for an empty
    // list.
    EXPECT_EQ(reader.CreatePieceTypeList(),
              (std::vector<FieldPieceType>{FieldPieceType::Kelvo, FieldPieceType::Brimo}));
    // Cat, Bomb, Random and Yarrel give one warning each. This is counted before the loop below,
    // whose reads may log more.
    EXPECT_EQ(log->Messages(Engine::LogType::Warning).size(), 4u);
    EXPECT_EQ(log->Messages(Engine::LogType::Warning).front(),
              "stage CreatePieceType \"Cat\" is not a normal kind; it is dropped");

    // When the list leaves no normal kind to create, Brimo alone stands in, so the list of created
    // kinds does not end up empty.
    for (const char* kinds : {R"(["Bomb"])", R"(["Cell", "Blank", "None", "Boss2X2", "Garage"])"})
    {
        reader.ReadFieldPieces(std::string(R"({"CreatePieceType": )") + kinds + "}");
        EXPECT_EQ(reader.CreatePieceTypeList(), std::vector<FieldPieceType>{FieldPieceType::Brimo}) << kinds;
    }
}

TEST(StageJsonReaderTest, UnknownPieceIdsAndWallValuesAreLoggedAndReadAsTheirDefaults)
{
    Engine::ScopedTestLog log;
    StageJsonReader reader;
    reader.ReadFieldPieces(R"({"Stage": [[7777, 6, 2], [1, 1, 1]],
        "BlockLineRight": [[256, 257, 1]], "BlockLineBottom": [[2, 0, 3]]})");
    EXPECT_EQ(reader.FieldPieces().at(0), (Rows{{0, 1}, {1, 1}, {2, 2}}));
    EXPECT_EQ(reader.BlockLineRights().at(0), (Rows{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_EQ(reader.BlockLineBottoms().at(0), (Rows{{0, 2}, {1, 0}, {2, 0}}));
    // Comparing the whole list also shows that valid cells log nothing and that the warnings
    // follow the layers' order, with positions given as [line, row].
    EXPECT_EQ(log->Messages(Engine::LogType::Warning),
              (std::vector<std::string>{
                  "stage cell [0, 0] holds 7777, which is no piece kind; it reads as Brimo",
                  "stage cell [0, 1] holds 6, which is no piece kind; it reads as Brimo",
                  "stage BlockLineRight [0, 0] holds 256, which is no wall; it reads as None",
                  "stage BlockLineRight [0, 1] holds 257, which is no wall; it reads as None",
                  "stage BlockLineBottom [0, 2] holds 3, which is no wall; it reads as None"}));
}

TEST(StageJsonReaderTest, UnknownGimmicksConveyorsAndGarageCountsAreLoggedAndReadAsTheirDefaults)
{
    Engine::ScopedTestLog log;
    StageJsonReader reader;
    reader.ReadFieldPieces(R"({"Stage": [[1, 1, 1, 1], [4002, 4002, 1, 4002]],
        "Gimmick": [[5, 99, -1, 41], [0, 0, 1, 0]], "GimmickCount": [[0, 0, 0, -3], [2, 0]],
        "BeltConveyor": [[9, -2, 4, 1]]})");
    EXPECT_EQ(reader.Gimmicks().at(0), (Rows{{0, 0}, {1, 0}, {2, 0}, {3, 41}}));
    EXPECT_EQ(reader.BeltConveyors().at(0), (Rows{{0, 0}, {1, 0}, {2, 4}, {3, 1}}));
    // The piece here is a plain 1, but its gimmick 41 makes the count matter, so -3 is raised to
    // 1. The zeros beside it belong to no garage and stay unreported.
    EXPECT_EQ(reader.GimmickCounts().at(0).at(3), 1);
    // Rows 0, 1 and 3 hold 4002. The 2 is kept, the written 0 becomes 1, and row 3, for which the
    // file has no count, is treated as 0 and also becomes 1. Row 2 holds an ordinary piece and
    // gets no entry.
    EXPECT_EQ(reader.GimmickCounts().at(1), (Rows{{0, 2}, {1, 1}, {3, 1}}));
    EXPECT_EQ(log->Messages(Engine::LogType::Warning),
              (std::vector<std::string>{
                  "stage Gimmick [0, 0] holds 5, which is no gimmick; it reads as None",
                  "stage Gimmick [0, 1] holds 99, which is no gimmick; it reads as None",
                  "stage Gimmick [0, 2] holds -1, which is no gimmick; it reads as None",
                  "stage GimmickCount [0, 3] holds -3, which is no garage count; it reads as 1",
                  "stage GimmickCount [1, 1] holds 0, which is no garage count; it reads as 1",
                  "stage GimmickCount [1, 3] holds 0, which is no garage count; it reads as 1",
                  "stage BeltConveyor [0, 0] holds 9, which is no conveyor direction; it reads as None",
                  "stage BeltConveyor [0, 1] holds -2, which is no conveyor direction; it reads as None"}));
}

// A board of lines × rows Brimos.
std::string Board(int lines, int rows)
{
    // Commas go before every element except the first, so Board(2, 2) gives {"Stage":
    // [[1,1],[1,1]]}.
    std::string stage = R"({"Stage": [)";
    for (int line = 0; line < lines; ++line)
    {
        stage += line ? ",[" : "[";
        for (int row = 0; row < rows; ++row)
        {
            stage += row ? ",1" : "1";
        }
        stage += "]";
    }
    return stage + "]}";
}

TEST(StageJsonReaderTest, BoardsBeyondTheLimitAreRefusedTheLimitIsASetting)
{
    StageJsonReader reader;
    // 32 lines of 32 rows is the largest board the default settings accept; one more in either
    // direction throws.
    reader.ReadFieldPieces(Board(32, 32));
    EXPECT_EQ(reader.FieldPieces().size(), 32u);
    EXPECT_THROW(reader.ReadFieldPieces(Board(33, 1)), PuzzleException);
    EXPECT_THROW(reader.ReadFieldPieces(Board(1, 33)), PuzzleException);
    // Each of the 33 lines takes a slot of three characters, " []" for the first and ",[]" for the
    // others, which together form a JSON list of empty lines. Stage itself has one line, so the
    // refusal can come just from the Gimmick layer.
    std::string emptyLines(33 * 3, ' ');
    for (int line = 0; line < 33; ++line)
    {
        emptyLines.replace(line * 3, 3, line ? ",[]" : " []");
    }
    EXPECT_THROW(reader.ReadFieldPieces(R"({"Stage": [[1]], "Gimmick": [)" + emptyLines + "]}"),
                 PuzzleException)
        << "every layer is held to the limit";

    auto& settings = Engine::Settings::Instance();
    // The same reader accepts 40 lines right after the change, so the limit is looked up at each
    // read and not fixed at construction.
    settings.Set("puzzle.maxBoardLines", 40);
    reader.ReadFieldPieces(Board(40, 2));
    EXPECT_EQ(reader.FieldPieces().size(), 40u);
    settings.Set("puzzle.maxBoardRows", 4);
    EXPECT_THROW(reader.ReadFieldPieces(Board(2, 5)), PuzzleException);
    // The settings are a shared instance, so without this the changed limits would carry over into
    // later tests.
    settings.Clear();
}

class StageErrorTest : public ::testing::TestWithParam<const char*>
{
};

// The good read comes first to give the failing one something to overwrite; a reader that stored
// values while still parsing would lose the 7 or the single line.
TEST_P(StageErrorTest, AbortsLoadingAndKeepsThePreviousResults)
{
    StageJsonReader reader;
    reader.ReadFieldPieces(R"({"Moves": 7, "Stage": [[1]]})");
    EXPECT_THROW(reader.ReadFieldPieces(GetParam()), PuzzleException);
    EXPECT_EQ(reader.Moves(), 7);
    EXPECT_EQ(reader.FieldPieces().size(), 1u);
}

// Moves must be a whole number of at least 1 that fits an int, so 5.5, 0, "-3" and 3000000000,
// which is above 2147483647, all fail. In the two-goal case "Nothing" reads as Brimo, which makes
// Brimo appear twice. The others have a cell that is no number, a wrong JSON type, a text that
// breaks off, or a root that is no object.
INSTANTIATE_TEST_SUITE_P(StageJsonReader, StageErrorTest,
                         ::testing::Values(R"({"Moves": "many"})", R"({"Moves": 5.5})",
                                           R"({"Moves": 3000000000})",
                                           R"({"Mission": {"Brimo": 1, "Nothing": 2}})",
                                           R"({"Stage": [[1, "x"]]})", R"({"Stage": [1, 2]})",
                                           R"({"Mission": [1]})", R"({"Stage": )", R"([1])",
                                           R"({"Moves": 0})", R"({"Moves": "-3"})"));

// A missing file does not throw, unlike malformed content: the reader logs an error and ends with
// the defaults. The loader is asked for the path with "Json/" in front, while the message names
// the file as the caller gave it.
TEST(StageJsonReaderTest, AMissingAssetIsLoggedAndReadsAsAnEmptyStage)
{
    Engine::ScopedTestLog log;
    std::string asked;
    StageJsonReader reader;
    reader.SetFieldPieces("stage_01.json",
                          [&asked](const std::string& path) -> std::optional<std::string>
                          {
                              asked = path;
                              return std::nullopt;
                          });
    EXPECT_EQ(asked, "Json/stage_01.json");
    EXPECT_EQ(log->Messages(Engine::LogType::Error),
              std::vector<std::string>{"jsonFilePathが見つかりません。: stage_01.json"});
    EXPECT_EQ(reader.MissionDic(), (MissionDictionary{{ClearConditionsType::Brimo, 20}}));
    EXPECT_EQ(reader.Moves(), 20);
    EXPECT_EQ(reader.CreatePieceTypeList(), std::vector<FieldPieceType>{FieldPieceType::Brimo});
    EXPECT_TRUE(reader.FieldPieces().empty());
}

TEST(StageJsonReaderTest, LoadsTheAssetThroughTheLoader)
{
    StageJsonReader reader;
    reader.SetFieldPieces("a.json",
                          [](const std::string&) -> std::optional<std::string>
                          { return R"({"Moves": 9, "Stage": [[1, 2]]})"; });
    EXPECT_EQ(reader.Moves(), 9);
    // The second load goes through the goals-only entry point on the same reader and replaces the
    // default goal left by the first document.
    reader.SetClearConditionsData("a.json",
                                  [](const std::string&) -> std::optional<std::string>
                                  { return R"({"Mission": {"Dust": 4}})"; });
    EXPECT_EQ(reader.MissionDic(), (MissionDictionary{{ClearConditionsType::Dust, 4}}));
}
} // namespace
