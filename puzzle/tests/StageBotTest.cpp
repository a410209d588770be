#include "support/StageFixture.h"

#include "puzzle/Simulation/StageBot.h"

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

} // namespace
