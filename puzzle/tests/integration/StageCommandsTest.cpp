/*
 * Runs the built command line program as a child process and checks the exit code and printed text
 * of its stage check, simulate and replay commands. A test composes an argument string, hands it
 * to Tessel() and then parses the returned text as JSON or compares it literally. The coverage
 * test is the exception: it reads the sample stages in this process through StageJsonReader.
 * Sample stages come from the source tree, fixed inputs from the test data folder, and malformed
 * inputs are written to a temporary folder just before use.
 */
#include "puzzle/Stage/StageJsonReader.h"
#include "puzzle/Vocabulary/GimmickType.h"

#include "engine/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace Tessel;

namespace
{
struct Output
{
    // The program's own exit code, or -1 when it did not end by a normal exit, so a run killed by
    // a signal never compares equal to 0.
    int exitCode;
    std::string text;
};

// Runs the built program; standard error joins the output.
Output Tessel(const std::string& arguments)
{
    // The shell splits this string at spaces, which lets one argument string carry several options
    // and file paths.
    std::string command = std::string(TESSEL_BINARY_DIR) + "/tools/tessel/tessel " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    // fread answers 0 at the end of the stream, which ends the loop. The buffer has no terminating
    // zero, so the byte count goes along to append. Draining the pipe before pclose lets the
    // program write all its output.
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        text.append(buffer, read);
    }
    // pclose answers a wait status, not the exit code: on Linux an exit code of 1 arrives as 256,
    // and WEXITSTATUS turns it back into 1.
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

std::string Data(const char* name)
{
    return std::string(TESSEL_TEST_DATA_DIR) + "/" + name;
}

std::vector<std::filesystem::path> SampleStages()
{
    std::vector<std::filesystem::path> stages;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TESSEL_SOURCE_DIR) + "/content/stages"))
    {
        stages.push_back(entry.path());
    }
    // directory_iterator gives no order, while the difficulty test needs the stages in sequence.
    // Paths sort as text, so the zero in a name such as stage_05.json keeps it ahead of a
    // stage_10.json.
    std::sort(stages.begin(), stages.end());
    return stages;
}

TEST(StageCommandsTest, EverySampleStageChecksAndSimulates)
{
    auto stages = SampleStages();
    // Without a minimum, an empty folder would skip the loop and pass.
    ASSERT_GE(stages.size(), 8u);
    for (const auto& stage : stages)
    {
        auto check = Tessel("--json stage check " + stage.string());
        // An assertion rather than an expectation: error text is mixed into the output, and
        // parsing it as JSON would throw and hide the message.
        ASSERT_EQ(check.exitCode, 0) << check.text;
        auto document = nlohmann::json::parse(check.text);
        for (const char* key :
             {"missions", "moves", "createLine", "createPieceType", "fieldPieces", "gimmicks",
              "blockLineRights", "blockLineBottoms", "gimmickCounts", "beltConveyors"})
        {
            // Only the presence of the key is checked, so an empty list or map passes too.
            EXPECT_TRUE(document.contains(key)) << stage << " " << key;
        }
        auto simulate = Tessel("--json stage simulate " + stage.string() + " --games 5 --seed 3");
        ASSERT_EQ(simulate.exitCode, 0) << simulate.text;
        auto report = nlohmann::json::parse(simulate.text);
        EXPECT_EQ(report["games"], 5);
        EXPECT_EQ(report["stuck"], 0) << stage;
        EXPECT_LE(report["score"]["q1"].get<double>(), report["score"]["q3"].get<double>());
    }
}

TEST(StageCommandsTest, TheSampleStagesGetHarderThroughTheList)
{
    // All stages go into one run, which then answers an array of reports. The comparison of
    // neighbours below relies on the reports keeping the order of the files.
    std::string files;
    for (const auto& stage : SampleStages())
    {
        files += " " + stage.string();
    }
    // The greedy player is the quick judge of the list (the bots' curves are in the README).
    auto simulate = Tessel("--json stage simulate" + files + " --games 100 --seed 11 --bot greedy");
    ASSERT_EQ(simulate.exitCode, 0) << simulate.text;
    std::vector<double> rates;
    for (const auto& report : nlohmann::json::parse(simulate.text))
    {
        const auto stage = report["file"].get<std::string>();
        rates.push_back(report["clearRate"].get<double>());
        EXPECT_EQ(report["stuck"], 0) << stage;
        // The moves statistics describe cleared games only, so they are read only when at least
        // one game was cleared. Minimum, quartiles and median must then come in rising order.
        if (report["cleared"].get<int>() > 0)
        {
            const auto& moves = report["movesUsedOnClears"];
            EXPECT_LE(moves["min"].get<int>(), moves["q1"].get<double>()) << stage;
            EXPECT_LE(moves["q1"].get<double>(), moves["median"].get<double>()) << stage;
            EXPECT_LE(moves["median"].get<double>(), moves["q3"].get<double>()) << stage;
        }
        // 100 is the number of games asked for above; the two must change together. With fewer
        // clears at least one game failed, and each goal's progress over the failures must be a
        // share from 0 to 1.
        if (report["cleared"].get<int>() < 100)
        {
            for (const auto& [goal, progress] : report["goalProgressOnFailures"].items())
            {
                EXPECT_GE(progress.get<double>(), 0.0) << stage << " " << goal;
                EXPECT_LE(progress.get<double>(), 1.0) << stage << " " << goal;
            }
        }
    }
    // Stops here on a missing report, since front() and back() need a filled vector and a gap
    // would shift every later rate to the wrong stage.
    ASSERT_EQ(rates.size(), SampleStages().size());
    EXPECT_GE(rates.front(), 0.9) << "the first stage is easy";
    EXPECT_LE(rates.back(), 0.3) << "the last stage is hard";
    // 100 games measure a clear rate to within a few points: neighbours may differ by that.
    constexpr double Noise = 0.1;
    // Starts at the second stage, as each is compared with its predecessor. After a rate of 0.50
    // the next stage passes with 0.58 and fails with 0.65. The message adds 1 because the index
    // counts from 0.
    for (std::size_t i = 1; i < rates.size(); ++i)
    {
        EXPECT_LE(rates[i], rates[i - 1] + Noise) << "stage " << i + 1 << " is easier than the one before";
    }
}

TEST(StageCommandsTest, SimulationIsDeterministicWithASeed)
{
    const auto stage = std::string(TESSEL_SOURCE_DIR) + "/content/stages/stage_05.json";
    // Two separate processes play the same games, so equal reports can't come from state kept in
    // memory between runs.
    auto first =
        nlohmann::json::parse(Tessel("--json stage simulate " + stage + " --games 20 --seed 4").text);
    auto second =
        nlohmann::json::parse(Tessel("--json stage simulate " + stage + " --games 20 --seed 4").text);
    // The speed depends on how busy the machine is and differs between equal runs, so it is taken
    // out before the whole reports are compared.
    first.erase("gamesPerSecond");
    second.erase("gamesPerSecond");
    EXPECT_EQ(first, second);
}

TEST(StageCommandsTest, AStageWithoutMovesIsRefusedWhenRead)
{
    // Each command ends with a space so that the file path can be appended directly. Both must
    // refuse the stage with the same message.
    for (const char* command : {"stage check ", "stage simulate --games 1 "})
    {
        auto output = Tessel(command + Data("zero_moves_stage.json"));
        EXPECT_NE(output.exitCode, 0) << command;
        EXPECT_EQ(output.text,
                  Data("zero_moves_stage.json") + ": stage \"Moves\" is 0; a stage needs at least 1 move\n")
            << command;
    }
}

TEST(StageCommandsTest, TheSampleStagesUseEveryPieceKindGimmickAndGoal)
{
    // Kinds are kept as integers because the layers hold plain numbers; enum values are cast to
    // match them.
    std::set<int> pieces;
    std::set<int> gimmicks;
    std::set<int> walls;
    std::set<int> belts;
    std::set<ClearConditionsType> goals;
    for (const auto& stage : SampleStages())
    {
        std::ifstream in(stage);
        std::stringstream text;
        text << in.rdbuf();
        StageJsonReader reader;
        reader.ReadFieldPieces(text.str());
        // A layer maps line to row to value. Positions are dropped and the set swallows repeats,
        // leaving just the distinct values.
        auto collect = [](const FieldLayer& layer, std::set<int>& into)
        {
            for (const auto& [line, rows] : layer)
            {
                for (const auto& [row, value] : rows)
                {
                    into.insert(value);
                }
            }
        };
        collect(reader.FieldPieces(), pieces);
        collect(reader.Gimmicks(), gimmicks);
        // Right and bottom walls share one set because both are checked against BlockLineType: a
        // wall type used on either side counts.
        collect(reader.BlockLineRights(), walls);
        collect(reader.BlockLineBottoms(), walls);
        collect(reader.BeltConveyors(), belts);
        // A kind that stands on no board still counts as used when a stage lists it among the
        // pieces to create.
        for (auto type : reader.CreatePieceTypeList())
        {
            pieces.insert(static_cast<int>(type));
        }
        for (const auto& [goal, count] : reader.MissionDic())
        {
            goals.insert(goal);
        }
    }
    for (const auto& entry : EnumTraits<FieldPieceType>::Entries)
    {
        auto type = entry.value;
        // These entries are excused from the coverage; any other entry added to FieldPieceType
        // makes the test fail until a sample stage uses it.
        bool internal = type == FieldPieceType::Cell || type == FieldPieceType::None ||
                        type == FieldPieceType::NormalMax || type == FieldPieceType::SpecialMax ||
                        type == FieldPieceType::Cage || type == FieldPieceType::Garage;
        EXPECT_TRUE(internal || pieces.count(static_cast<int>(type))) << entry.name;
    }
    for (const auto& entry : EnumTraits<GimmickType>::Entries)
    {
        EXPECT_TRUE(gimmicks.count(static_cast<int>(entry.value))) << entry.name;
    }
    for (const auto& entry : EnumTraits<BlockLineType>::Entries)
    {
        EXPECT_TRUE(walls.count(static_cast<int>(entry.value))) << entry.name;
    }
    for (const auto& entry : EnumTraits<BeltConveyorDirectionType>::Entries)
    {
        EXPECT_TRUE(belts.count(static_cast<int>(entry.value))) << entry.name;
    }
    for (const auto& entry : EnumTraits<ClearConditionsType>::Entries)
    {
        EXPECT_TRUE(entry.value == ClearConditionsType::None || goals.count(entry.value)) << entry.name;
    }
}

TEST(StageCommandsTest, ReplayPrintsTheBoardAfterEachMove)
{
    auto replay =
        Tessel("--json stage replay " + Data("replay_stage.json") + " --moves " + Data("replay_moves.json") +
               " --context " + Data("replay_context.json") + " --seed 1");
    ASSERT_EQ(replay.exitCode, 0) << replay.text;
    auto expected = nlohmann::json::parse(R"([
      {"accepted": false, "board": [[1, 2, 2], [1, 1, 2], [2, 2, 2], [3, 3, 4001]], "boxes": {"3,2": 3},
       "movesLeft": 5, "score": 0, "missions": {"Brimo": 3, "Cage": 1}, "state": "playing"},
      {"accepted": true, "board": [[2, 2, 5], [2, 5, 5], [2, 2, 2], [3, 3, 4001]], "boxes": {"3,2": 3},
       "movesLeft": 4, "score": 390, "missions": {"Brimo": 0, "Cage": 1}, "state": "playing"},
      {"accepted": true, "board": [[2, 2, 5], [2, 5, 5], [2, 2, 2], [5, 5, 5]], "boxes": {},
       "movesLeft": 3, "score": 780, "missions": {"Brimo": 0, "Cage": 0}, "state": "cleared"}
    ])");
    EXPECT_EQ(nlohmann::json::parse(replay.text), expected);
}

TEST(StageCommandsTest, BadInputEndsWithAOneLineError)
{
    struct Case
    {
        std::string arguments;
        std::string error;
    };
    const std::string stage = Data("replay_stage.json");
    // Must live until the loop has run, as the cases refer to files inside it.
    TemporaryFolder folder;
    auto temp = [&folder](const char* name) { return (folder.Path() / name).string(); };
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(temp("tessel_bad_stage.json")) << R"({"Moves": "many"})";
    std::ofstream(temp("tessel_far_move.json")) << "[[[0, 0], [7, 1]]]";
    // The far move's second cell, [7, 1], is the bad one, and the message counts moves from 1. The
    // fourth case passes the stage file as the moves: it is readable, but not an array of moves.
    const Case cases[] = {
        {"stage check missing.json", "cannot read stage file missing.json\n"},
        {"stage check " + temp("tessel_bad_stage.json"),
         temp("tessel_bad_stage.json") + ": stage value \"many\" is not a 32-bit integer\n"},
        {"stage replay " + stage + " --moves " + temp("tessel_far_move.json"),
         temp("tessel_far_move.json") + ": move 1: cell [7, 1] is outside the board\n"},
        {"stage replay " + stage + " --moves " + stage,
         stage + ": expected an array of moves, each an array of [line, row] cells\n"},
        {"stage simulate " + stage + " --games 0", "--games must be at least 1\n"},
    };
    for (const auto& c : cases)
    {
        auto output = Tessel(c.arguments);
        EXPECT_NE(output.exitCode, 0) << c.arguments;
        // Comparing the whole text, line break included, also proves that nothing else was
        // printed.
        EXPECT_EQ(output.text, c.error) << c.arguments;
    }
}
} // namespace
