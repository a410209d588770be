/*
 * Plays moves on boards with bubbles, ice, garages, cages, walls, belts and a boss, and checks
 * both the gimmick's own state and the goals it counts for. Gimmicks are given per line from the
 * bottom up, in lists that run beside the drawn board and may be shorter than it. Lines refill
 * with a kind that the case does not count, so new pieces leave the expected numbers alone.
 */
#include "support/StageFixture.h"

#include "puzzle/BossPiece/BossPiecePresenter.h"
#include "puzzle/GaragePiece/GaragePiecePresenter.h"

using namespace Tessel;

namespace
{
const std::string refill = R"("CreateLine": [0, 1, 2, 3], "CreatePieceType": ["Mivel"])";
const std::vector<FieldCell> bottomRow{{0, 0}, {1, 0}, {2, 0}};

class GimmickTest : public StageFixture
{
};

TEST_F(GimmickTest, BubblesLoseALayerPerRemovalCountWhenPoppedAndSpreadWhenLeftAlone)
{
    LoadBoard({"KKKT", "KKKT", "BBBT"},
              refill + R"(, "Mission": {"Bubble": 1, "Tufin": 9}, "Gimmick": [[2], [0, 0, 1]])");
    Link(bottomRow);
    // The bubble at (0, 0) started with two layers; the goal counts a bubble only once its last
    // layer goes, so it still stands at 1.
    EXPECT_EQ(field->Gimmick().Bubble().Model().Layers({0, 0}), 1);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Bubble), 1);
    // No bubble popped during a move: one spreads to the first free cell next to a bubble.
    Link({{1, 1}, {2, 1}, {2, 2}});
    EXPECT_EQ(field->Gimmick().Bubble().Model().Layers({0, 1}), 1);
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(field->Gimmick().Bubble().Model().Layers({0, 0}), 0);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Bubble), 0);
}

TEST_F(GimmickTest, GoldIsDugOutOnceTheIceOnAllItsCellsIsGone)
{
    // A 1 x 2 gold block at (0, 0)-(0, 1) under two layers of ice and one.
    LoadBoard({"KKKT", "BKKT", "BBBT"},
              refill + R"(, "Mission": {"Gold": 1}, "Gimmick": [[32, 31]], "GimmickCount": [[1]])");
    // Each removed cell takes one layer off its own ice: two become one at (0, 0), and one becomes
    // none at (0, 1).
    Link({{1, 0}, {0, 0}, {0, 1}});
    EXPECT_EQ(field->Gimmick().Ice().Layers({0, 0}), 1);
    EXPECT_EQ(field->Gimmick().Ice().Layers({0, 1}), 0);
    // One iced cell is enough to keep the gold in place.
    EXPECT_EQ(field->Result(), StageResult::Playing);
    Link({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Gold), 0);
    EXPECT_EQ(field->Result(), StageResult::Cleared);
}

TEST_F(GimmickTest, AGarageTakesInTheLinkedPiecesOfItsKindUntilFilled)
{
    // The box at (3, 0) holds the B drawn there and wants two more of that kind.
    const std::string garage = R"("Gimmick": [[0], [0], [0], [41]], "GimmickCount": [[0], [0], [0], [2]])";
    LoadBoard({"KKKT", "KKKT", "BBBB"},
              refill + ", " + garage + R"(, "Mission": {"Garage": 1, "Brimo": 10})");
    Link(bottomRow);
    // Three Brimos serve both goals at once: 10 - 3 = 7 on their own counter, while the garage's
    // two are filled.
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Brimo), 7)
        << "the pieces fly to their counter";
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Garage), 0) << "and count the garage down";
    EXPECT_FALSE(std::dynamic_pointer_cast<GaragePiecePresenter>(At(3, 0)));

    // The same move without a Brimo goal, so filling the garage now clears the stage.
    LoadBoard({"KKKT", "KKKT", "BBBB"}, refill + ", " + garage + R"(, "Mission": {"Garage": 1})");
    Link(bottomRow);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Garage), 0);
    EXPECT_EQ(field->Result(), StageResult::Cleared);
    EXPECT_FALSE(std::dynamic_pointer_cast<GaragePiecePresenter>(At(3, 0)));
}

TEST_F(GimmickTest, AGarageCountsThePiecesOfItsKindAnEffectRemoves)
{
    // The bomb of the chain fires on the Brimos that fell next to it.
    LoadBoard({"TTTT", "BBTS", "*KKB"},
              refill + R"(, "Mission": {"Sorra": 9}, "Gimmick": [[0], [0], [0], [41]],
                                                    "GimmickCount": [[0], [0], [0], [5]])");
    Link({{0, 0}, {1, 0}, {2, 0}});
    auto box = std::dynamic_pointer_cast<GaragePiecePresenter>(At(3, 0));
    ASSERT_TRUE(box);
    // Only the two Brimos caught by the bomb count, 5 - 2 = 3; the linked pieces are Kelvo.
    EXPECT_EQ(box->Count(), 3);
}

TEST_F(GimmickTest, ALinkedGarageCountsItselfAndStaysUntilFilled)
{
    LoadBoard(
        {"KKKT", "KKKT", "BBBB"},
        refill +
            R"(, "Mission": {"Tufin": 5}, "Gimmick": [[0], [0], [0], [41]], "GimmickCount": [[0], [0], [0], [5]])");
    Link({{3, 0}, {2, 0}, {1, 0}});
    auto box = std::dynamic_pointer_cast<GaragePiecePresenter>(At(3, 0));
    ASSERT_TRUE(box);
    // The chain is the garage and two Brimos, and all three count: 5 - 3 = 2.
    EXPECT_EQ(box->Count(), 2);
}

TEST_F(GimmickTest, LinkedCagesAndBrokenObstaclesCountForTheirGoals)
{
    LoadBoard({"KKKT", "1dKT", "BBBT"},
              refill + R"(, "Mission": {"Cage": 1, "Corn": 1, "Dust": 1}, "Gimmick": [[0], [0], [21]])");
    // The chain contains the caged piece and runs under both obstacles, so one move meets all
    // three goals.
    Link(bottomRow);
    EXPECT_EQ(field->Result(), StageResult::Cleared);
}

TEST_F(GimmickTest, RemovalsBreakTheBreakableWallsAroundThem)
{
    // The lists put a breakable wall, value 2, to the right of (0, 1) and (2, 0), and an
    // unbreakable one, value 1, to the right of (1, 1).
    LoadBoard({"KKKT", "KKKT", "BBBT"}, refill + R"(, "BlockLineRight": [[0, 2], [0, 1], [2]])");
    const auto& walls = field->Gimmick().BlockLine().Model();
    Link(bottomRow);
    EXPECT_EQ(walls.Right(0, 1), BlockLineType::Breakable) << "(0, 1) was no removed cell";
    EXPECT_EQ(walls.Right(2, 0), BlockLineType::None);
    EXPECT_EQ(walls.Right(1, 1), BlockLineType::Unbreakable);
}

TEST_F(GimmickTest, ConveyorsTurnTheirLoopsAndOpenBeltsWrapAround)
{
    // A loop over (0,0) → (1,0) → (1,1) → (0,1) and an open belt up line 2.
    const std::string belts = R"("BeltConveyor": [[4, 2], [1, 3], [1, 1, 1]])";
    LoadBoard({"KMST", "MSKT", "BKBT"}, belts + R"(, "CreateLine": [3], "CreatePieceType": ["Tufin"])");
    Link({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_EQ(Board(), (std::vector<std::string>{"KMKT", "SKBT", "MBST"}));

    LoadBoard({"KMST", "MSKT", "B3BT"}, belts + R"(, "CreateLine": [3], "CreatePieceType": ["Tufin"])");
    Link({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_EQ(Board(), (std::vector<std::string>{"KMKT", "MSBT", "B3ST"})) << "an obstacle holds the loop";
}

TEST_F(GimmickTest, BeltsFeedingOneCellAreReportedAndStayStill)
{
    // Both (0, 0) and (2, 0) lead into (1, 0), so two pieces would need the same slot.
    LoadBoard({"KKT", "KKT", "BBT"},
              R"("BeltConveyor": [[4], [1], [3]], "CreateLine": [2], "CreatePieceType": ["Tufin"])");
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Warning, "belt conveyors that do not form paths or loops stay still"));
    Link({{2, 0}, {2, 1}, {2, 2}});
    EXPECT_EQ(Board()[2], "BBT");
}

class BossTest : public StageFixture
{
};

const std::vector<std::string> bossBoard{
    "??TT",
    "X?TT",
    "BBBT",
    "KKTT",
};
const std::string bossKeys = R"("CreateLine": [2, 3], "CreatePieceType": ["Tufin"], "Mission": {"Boss": 10})";

TEST_F(BossTest, LinksNextToTheBossDamageItAndItMovesAlongItsRouteWhenItsCoolDownEnds)
{
    LoadBoard(bossBoard,
              bossKeys + R"(, "Gimmick": [[0], [0], [0, 0, 61]], "GimmickCount": [[0], [0], [0, 0, 1]])");
    auto boss = std::dynamic_pointer_cast<BossPiecePresenter>(At(0, 2));
    ASSERT_TRUE(boss);
    Link({{0, 1}, {1, 1}, {2, 1}});
    // Of the three removed cells, (0, 1) and (1, 1) lie directly under the boss; (2, 1) touches it
    // only at a corner and does no damage.
    EXPECT_EQ(boss->TotalDamage(), 2);
    EXPECT_EQ(boss->ShownTotalDamage(), 2);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Boss), 8);
    EXPECT_EQ(boss->CoolDown(), 2);
    // Far from the boss, so these moves only run its cool-down: 2 after the first move, ended by
    // the third.
    Link({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_EQ(FindPiece(field->Lines(), boss.get()), (FieldCell{0, 2}));
    Link({{3, 0}, {3, 1}, {3, 2}});
    // The route mark stood at (2, 2), where the boss's lower left slot now is; the cool-down then
    // starts again at 3.
    EXPECT_EQ(FindPiece(field->Lines(), boss.get()), (FieldCell{2, 2}));
    EXPECT_EQ(boss->CoolDown(), 3);
    EXPECT_EQ(Board()[0].substr(2), "++");
    EXPECT_EQ(Board()[1].substr(2), "X+");
}

TEST_F(BossTest, WithoutARouteTheBossThrowsDust)
{
    LoadBoard(bossBoard, bossKeys);
    // Three moves use up the cool-down once, hence a single dust.
    for (int move = 0; move < 3; ++move)
    {
        Link({{3, 0}, {3, 1}, {3, 2}});
    }
    int dust = 0;
    for (const auto& row : Board())
    {
        dust += static_cast<int>(std::count(row.begin(), row.end(), 'd'));
    }
    EXPECT_EQ(dust, 1);
}
} // namespace
