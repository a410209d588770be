/*
 * Plays whole moves on small boards and checks whether the stage ends up cleared, failed or still
 * playing. Boards are drawn top row first, while cells are {line, row} with row 0 at the bottom,
 * so the last string holds row 0. Goals can be met by the chain itself or by the effects that
 * follow it.
 */
#include "support/StageFixture.h"

using namespace Tessel;

namespace
{
const std::string refill = R"("CreateLine": [0, 1, 2, 3, 4, 5], "CreatePieceType": ["Mivel"])";

class GoalTest : public StageFixture
{
};

TEST_F(GoalTest, TheMoveThatMeetsTheGoalsClearsWithoutItsQueuedSpecialsOrConveyors)
{
    // The chain's bomb (2, 0) would clear line 3, and the belt on line 3 would turn it; the
    // bomb standing at (5, 0) fires in the clear sequence.
    LoadBoard({"KSKTKK", "KSKSKK", "BB*KK*"},
              refill + R"(, "Mission": {"Brimo": 2}, "BeltConveyor": [[0], [0], [0], [1, 1, 1]])");
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(field->Result(), StageResult::Cleared);
    EXPECT_TRUE(field->Model().IsFinished());
    EXPECT_TRUE(field->Model().IsProcessing());
    EXPECT_EQ(field->UI().MovesCount(), 19);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Brimo), 0);
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMMTMM", "KSKSMM", "KSKKKK"}));

    Link({{0, 0}, {0, 1}, {2, 0}});
    EXPECT_EQ(field->UI().MovesCount(), 19) << "a finished stage takes no input";
}

TEST_F(GoalTest, GoalsMetByTheMovesEffectsClearTheStageAtTheEndOfTheMove)
{
    LoadBoard({"KKKT", "KKKT", "BB*T"}, refill + R"(, "Mission": {"Kelvo": 4})");
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(field->Result(), StageResult::Cleared);
    EXPECT_EQ(field->UI().MovesCount(), 19);
}

TEST_F(GoalTest, AScoreGoalIsMetByTheStageTotal)
{
    // The first chain earns 100 + 110 + 120 = 330, yet the open Tufin goal keeps the stage
    // playing.
    LoadBoard({"KKKT", "KKKT", "BBBT"}, refill + R"(, "Mission": {"Score": 330, "Tufin": 1})");
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(field->Result(), StageResult::Playing);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Score), 0);
    Link({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_EQ(field->Result(), StageResult::Cleared);
}

TEST_F(GoalTest, TheStageFailsWhenTheLastMoveLeavesGoalsOpen)
{
    LoadBoard({"KKKT", "KKKT", "BBBT"}, refill + R"(, "Mission": {"Brimo": 50}, "Moves": 1)");
    Link({{0, 0}, {0, 1}});
    EXPECT_EQ(field->UI().MovesCount(), 1) << "a rejected chain costs no move";
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(field->Result(), StageResult::Failed);
    EXPECT_EQ(field->UI().MovesCount(), 0);
    auto before = Board();
    Link({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(Board(), before);
}
} // namespace
