/*
 * Generates 300 random stage documents, loads each into a StageRunner and lets a StageBot play it
 * for at most six moves. After each move the field must be idle or finished, and the chain must
 * have been legal and played without an exception. A stage refused with PuzzleException is
 * skipped, and a minimum number of played stages keeps the test from passing on refusals. The
 * documents come from one generator seeded once, while the shared game generator and the bot are
 * seeded with the stage's index.
 */
#include "puzzle/PuzzleException.h"
#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Simulation/StageRunner.h"

#include "engine/Files/Random.h"
#include "engine/tests/support/LoopFixture.h"

#include <nlohmann/json.hpp>

#include <random>

using namespace Tessel;

namespace
{
class StageFuzzTest : public LoopFixture
{
};

// Values must not be empty, since size() - 1 would wrap around. A repeated value is drawn more
// often: -2 fills 3 of the 25 entries in pieces, so it comes up in about 12% of the cells.
template <typename T> T Pick(std::mt19937& random, const std::vector<T>& values)
{
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}

// The outer array holds the lines and the inner ones their rows, so a cell is addressed as
// [line][row].
nlohmann::json Layer(std::mt19937& random, int lines, int rows, const std::vector<int>& values)
{
    auto layer = nlohmann::json::array();
    for (int line = 0; line < lines; ++line)
    {
        auto cells = nlohmann::json::array();
        for (int row = 0; row < rows; ++row)
        {
            cells.push_back(Pick(random, values));
        }
        layer.push_back(cells);
    }
    return layer;
}

// Stage files of every shape the reader accepts, values it knows and values it does not:
// each is read, played by the bot to its end, and no move may hang, throw or crash.
TEST_F(StageFuzzTest, RandomStagesLoadAndPlayToTheirEnd)
{
    std::mt19937 random(20240611);
    const std::vector<int> pieces{-3,   -2,   -2,   -2,   -1,   0,    1,    2,    3,    4,    5,    6,   1001,
                                  1002, 1003, 2001, 2002, 2011, 2012, 2013, 2020, 3001, 4001, 4002, 7777};
    // Three zeros among eleven entries leave about a quarter of the cells without a gimmick.
    const std::vector<int> gimmicks{0, 0, 0, 1, 2, 21, 31, 32, 41, 61, 99};
    const std::vector<std::string> kinds{"Brimo", "Kelvo",  "Tufin", "Sorra",  "Mivel", "Bomb",    "Rainbow",
                                         "Cat",   "Yarrel", "Cell",  "Random", "None",  "Boss2X2", "x"};
    const std::vector<std::string> goals{"Brimo",  "Kelvo", "Score", "Cat",    "Yarrel", "Box",    "Dust",
                                         "Bubble", "Cage",  "Gold",  "Garage", "Boss",   "Nothing"};
    int played = 0;
    for (int stage = 0; stage < 300; ++stage)
    {
        int lines = std::uniform_int_distribution<int>(1, 7)(random);
        int rows = std::uniform_int_distribution<int>(1, 7)(random);
        nlohmann::json document{
            {"Moves", std::uniform_int_distribution<int>(1, 5)(random)},
            {"Stage", Layer(random, lines, rows, pieces)},
            {"Gimmick", Layer(random, lines, rows, gimmicks)},
            {"GimmickCount", Layer(random, lines, rows, {0, 1, 2, 5, -1, 2000000000})},
            {"BlockLineRight", Layer(random, lines, rows, {0, 0, 0, 1, 2, 256})},
            {"BlockLineBottom", Layer(random, lines, rows, {0, 0, 0, 1, 2, 3})},
            {"BeltConveyor", Layer(random, lines, rows, {0, 0, 1, 2, 3, 4, 9})},
        };
        auto createLines = nlohmann::json::array();
        // Runs one step past both ends, so -1 and lines, which name no line of the board, can also
        // get into CreateLine. Each candidate is kept about two times in three, and the list may
        // end up empty.
        for (int line = -1; line <= lines; ++line)
        {
            if (random() % 3 != 0)
            {
                createLines.push_back(line);
            }
        }
        document["CreateLine"] = createLines;
        auto createKinds = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
        {
            createKinds.push_back(Pick(random, kinds));
        }
        document["CreatePieceType"] = createKinds;
        // nlohmann::json turns a list of pairs that begin with a string into an object, here one
        // goal such as {"Kelvo": 12}. The count may be 0.
        document["Mission"] = {{Pick(random, goals), std::uniform_int_distribution<int>(0, 30)(random)}};

        Engine::Random::InitState(static_cast<std::uint32_t>(stage));
        std::unique_ptr<StageRunner> runner;
        try
        {
            runner = std::make_unique<StageRunner>(document.dump(), StageContext::Defaults());
        }
        catch (const PuzzleException&)
        {
            // Refusing a stage is a valid outcome; an exception of another type is not caught and
            // fails the test.
            continue;
        }
        StageBot bot(static_cast<std::uint32_t>(stage));
        auto& field = runner->Field();
        // Moves is at most 5, so the bound of 6 lies beyond the stage's own limit and still keeps
        // the loop finite.
        for (int move = 0; move < 6 && field.Result() == StageResult::Playing; ++move)
        {
            auto chain = bot.ChooseChain(field);
            if (chain.empty())
            {
                break;
            }
            ASSERT_TRUE(StageBot::IsLegalChain(field, chain)) << document.dump();
            ASSERT_NO_THROW(runner->Play(chain)) << document.dump();
            ASSERT_TRUE(field.IsIdle() || field.Model().IsFinished()) << document.dump();
        }
        ++played;
    }
    // At most 49 of the 300 stages may be refused.
    EXPECT_GT(played, 250);
}
} // namespace
