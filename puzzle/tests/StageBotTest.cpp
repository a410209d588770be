/*
 * Checks which chains StageBot chooses on small drawn boards, whether a running stage survives
 * being written as text, and whether Monte Carlo play repeats. LoadBoard fills the fixture's field
 * from picture lines and extra stage JSON, the bot reads that field and returns (line, row) cells,
 * and Link plays such a chain on it. Pictures are drawn from the top down while rows count from
 * the bottom, so row 0 is the last picture line.
 */
#include "support/StageFixture.h"

#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Simulation/StageRunner.h"
#include "puzzle/Simulation/StageStateText.h"

#include "engine/Files/Random.h"

#include <algorithm>

using namespace Tessel;

namespace
{
class StageBotTest : public StageFixture
{
protected:
    // The kinds of the cells the bot chooses, as picture characters.
    std::string ChosenKinds()
    {
        StageBot bot(1);
        auto chain = bot.ChooseChain(*field);
        EXPECT_TRUE(StageBot::IsLegalChain(*field, chain));
        std::string kinds;
        for (auto [line, row] : chain)
        {
            auto board = Board();
            // In a picture of three strings, row 0 reads board[2] and row 2 reads board[0]; line
            // is the column.
            kinds += board[board.size() - 1 - row][line];
        }
        return kinds;
    }
};

TEST_F(StageBotTest, PlaysTowardTheGoalsRatherThanTheLongestChain)
{
    const std::vector<std::string> board{
        "BBBBB",
        "TSMST",
        "KKKTS",
    };
    LoadBoard(board, R"("Mission": {"Kelvo": 10})");
    EXPECT_EQ(ChosenKinds(), "KKK");
    // The same pieces with another goal: the choice must move from the three Kelvo to the five
    // Brimo, so length alone does not decide it.
    LoadBoard(board, R"("Mission": {"Brimo": 10})");
    EXPECT_EQ(ChosenKinds(), "BBBBB");
}

TEST_F(StageBotTest, HitsTheObstaclesAGoalWants)
{
    // Two chains of three Brimo; only the lower one stands next to the corn.
    LoadBoard({"BBBT", "SKMS", "BBB1"}, R"("Mission": {"Corn": 1, "Tufin": 30})");
    StageBot bot(1);
    auto chain = bot.ChooseChain(*field);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_TRUE(std::all_of(chain.begin(), chain.end(), [](FieldCell cell) { return cell.second == 0; }));
}

// The stage written as it stands plays on from the same board: the same pieces (boxes with
// what they hold), bubbles, walls, the goals' remaining counts and the moves left.
TEST_F(StageBotTest, TheStageAsItStandsBuildsTheSameBoard)
{
    LoadBoard({"BBBKT", "KKTSM", "TSKKB"},
              R"("Mission": {"Kelvo": 9, "Bubble": 2}, "Moves": 9, "CreateLine": [0, 1, 2, 3, 4],
                 "Gimmick": [[1, 0, 0], [0, 21, 0], [0, 0, 0], [2, 0, 0], [0, 0, 0]],
                 "BlockLineRight": [[0, 0, 0], [0, 0, 0], [1, 0, 0], [0, 0, 0], [0, 0, 0]])");
    // Plays the three Brimo of the top row first, so the text must describe a board that a move
    // has changed.
    Link({{2, 2}, {1, 2}, {0, 2}});
    auto text = StageStateText::Of(*field);
    ASSERT_TRUE(text);
    StageRunner copy(*text, StageContext::Defaults());
    const auto& again = copy.Field();
    // The loops index both boards by the original's lines, so a different size has to stop the
    // test here.
    ASSERT_EQ(again.Lines().size(), field->Lines().size());
    for (int line = 0; line < static_cast<int>(field->Lines().size()); ++line)
    {
        for (int row = 0; row < field->Lines()[line]->Count(); ++row)
        {
            const auto piece = PieceAt(field->Lines(), line, row);
            const auto other = PieceAt(again.Lines(), line, row);
            ASSERT_TRUE(piece && other);
            EXPECT_EQ(other->Type(), piece->Type()) << line << "," << row;
            EXPECT_EQ(GetLinkPieceType(*other), GetLinkPieceType(*piece)) << line << "," << row;
            EXPECT_EQ(again.Gimmick().Bubble().Model().Layers({line, row}),
                      field->Gimmick().Bubble().Model().Layers({line, row}));
            EXPECT_EQ(again.Gimmick().BlockLine().Model().Right(line, row),
                      field->Gimmick().BlockLine().Model().Right(line, row));
        }
    }
    EXPECT_EQ(again.UI().MovesCount(), field->UI().MovesCount());
    EXPECT_EQ(again.Missions().Remaining(ClearConditionsType::Kelvo),
              field->Missions().Remaining(ClearConditionsType::Kelvo));
}

// With one seed the Monte Carlo bot plays the same game, and the board draws the same pieces.
TEST_F(StageBotTest, TheMonteCarloBotIsDeterministicWithASeed)
{
    auto play = [this](std::uint32_t seed)
    {
        // Seeds the shared generator before loading, so that each game starts from the same state;
        // the bot gets its own seed.
        Engine::Random::InitState(5);
        LoadBoard({"BBKTS", "KTSBK", "TSBKT", "SBKTB"},
                  R"("Mission": {"Brimo": 12}, "Moves": 4, "CreateLine": [0, 1, 2, 3, 4])");
        StageBot bot(seed, StageBot::MonteCarlo(4));
        std::vector<std::vector<FieldCell>> chains;
        while (field->Result() == StageResult::Playing && chains.size() < 4)
        {
            chains.push_back(bot.ChooseChain(*field));
            if (chains.back().empty())
            {
                break;
            }
            Link(chains.back());
        }
        // The extra draw compares the shared generator after the game: a different number of draws
        // would most likely show here even if the chains agree.
        return std::make_pair(chains, Engine::Random::Range(0, 1 << 30));
    };
    const auto first = play(3);
    EXPECT_EQ(play(3), first);
    // Guards against two games that never started, which would also compare equal.
    EXPECT_FALSE(first.first.empty());
}
} // namespace
