/*
 * Plays single moves on small boards and compares the settled result with a drawn one. The table
 * cases share one test body: load, link, compare. The rescue cases add goals and pieces that leave
 * at the bottom. The last test uses real animation lengths, so it can look at a move halfway
 * before it lets the frames run out.
 */
#include "support/StageFixture.h"

#include "puzzle/View/FieldPieceView.h"

using namespace Tessel;

namespace
{
// Line 3 is a column of Tufin that no case touches, so every board keeps a chain and is
// never reshuffled. New pieces are always Mivel.
const std::vector<std::string> board{
    "KSKT",
    "BKST",
    "BBBT",
};
// A cell is {line, row} with row 0 at the bottom, while a drawn board lists its top row first;
// these are the three B of the last string.
const std::vector<FieldCell> bottomRow{{0, 0}, {1, 0}, {2, 0}};
const std::string generators = R"("CreateLine": [0, 1, 2], "CreatePieceType": ["Mivel"])";

struct FallCase
{
    const char* name;
    std::vector<std::string> board;
    std::string extra;
    std::vector<std::string> after;
    // Used by the cases that give no path of their own; only the last one does.
    std::vector<FieldCell> path = bottomRow;
};

const FallCase fallCases[] = {
    {"PiecesFallStraightAndGeneratorsRefill", board, generators, {"MMMT", "KSKT", "BKST"}},
    {"LinesWithoutGeneratorKeepTheirHoles",
     board,
     R"("CreatePieceType": ["Mivel"])",
     {"...T", "KSKT", "BKST"}},
    {"AWallHoldsThePieceAboveAndTheHoleFillsDiagonally",
     board,
     generators + R"(, "BlockLineBottom": [[0, 0, 0], [0, 1, 0]])",
     {"MSMT", "KKMT", "BKST"}},
    {"AStaticPieceStaysTakesAHitAndTheHoleBelowFillsDiagonally",
     {"KSKT", "B3ST", "BBBT"},
     generators,
     {"MSMT", "K2MT", "BKST"}},
    {"WallsOnTheRightLetTheHoleFillFromTheLeft",
     {"KSKT", "B3ST", "BBBT"},
     generators + R"(, "BlockLineRight": [[0, 0, 0], [1, 1, 0]])",
     {"MSKT", "M2ST", "KMBT"},
     {{0, 0}, {1, 0}, {0, 1}}},
};

class FallTest : public StageFixture, public ::testing::WithParamInterface<FallCase>
{
};

TEST_P(FallTest, RemovesTheChainAndSettlesTheBoard)
{
    LoadBoard(GetParam().board, GetParam().extra);
    Link(GetParam().path);
    EXPECT_EQ(Board(), GetParam().after);
    EXPECT_TRUE(field->IsIdle());
    // A board starts with 20 moves and one link spends one.
    EXPECT_EQ(field->UI().MovesCount(), 19);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fall, FallTest, ::testing::ValuesIn(fallCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RescueTest : public StageFixture
{
};

TEST_F(RescueTest, ACatReachingTheBottomLeavesAndTheNextNewPieceIsACat)
{
    LoadBoard({"KKT", "cKT", "BBB"}, R"("Mission": {"Cat": 2, "Brimo": 50}, "CreateLine": [0, 1, 2],
                                         "CreatePieceType": ["Mivel"])");
    Link(bottomRow);
    // The cat fell to the bottom and was rescued; the goal still wants a cat and the board
    // holds none (at most one at a time, as the stage started with one), so line 0 made one.
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Cat), 1);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Brimo), 47);
    EXPECT_EQ(Board(), (std::vector<std::string>{"cMM", "MKT", "KKT"}));
}

TEST_F(RescueTest, AYarrelFallsAsABlockAndIsRescuedAtTheBottomOfBothLines)
{
    LoadBoard({"??T", "Y?T", "BBB"}, R"("Mission": {"Yarrel": 1, "Brimo": 50}, "CreateLine": [0, 1, 2],
                                         "CreatePieceType": ["Mivel"])");
    // A drawing marks the covered slots with ?, and Board() reports them as +.
    EXPECT_EQ(Board(), (std::vector<std::string>{"++T", "Y+T", "BBB"}));
    Link(bottomRow);
    EXPECT_EQ(field->Missions().Remaining(ClearConditionsType::Yarrel), 0);
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMM", "MMT", "MMT"}));
    // The Brimo goal, with 47 left, keeps the stage from ending on the rescue.
    EXPECT_EQ(field->Result(), StageResult::Playing);
}

TEST_F(RescueTest, AYarrelHeldInOneLineStaysAndTheHolesUnderItStayEmpty)
{
    LoadBoard({"??TT", "Y?TT", "B3TT", "BBTT"}, R"("CreateLine": [2, 3], "CreatePieceType": ["Mivel"])");
    Link({{1, 0}, {0, 0}, {0, 1}});
    EXPECT_EQ(Board(), (std::vector<std::string>{"++MT", "Y+TT", ".2TT", ".TTT"}));
}
} // namespace

namespace
{
class AnimatedMoveTest : public StageFixture
{
};

TEST_F(AnimatedMoveTest, AMoveRunsOnFrameTimeAndRefusesInputMeanwhile)
{
    // With these lengths Link returns while the move still runs; in the cases above the board is
    // idle by then.
    lengths = FieldAnimationLengths::Default();
    LoadBoard(board, generators);
    // Holding the piece keeps it out of reuse, so its view can still be read after it left the
    // board.
    auto removed = At(0, 0);
    Link(bottomRow);
    EXPECT_TRUE(field->Model().IsProcessing());
    EXPECT_EQ(removed->CurrentAnimStateName(), "Get");
    EXPECT_EQ(field->UI().DisplayedMovesCount(), 19) << "the display counts the move at once";
    EXPECT_EQ(field->UI().MovesCount(), 20) << "it is spent once the chain resolved";
    // Sent while the first chain resolves, so it must change neither the moves nor the board.
    Link({{3, 0}, {3, 1}, {3, 2}});
    EXPECT_TRUE(loop.RunUntil([this] { return field->IsIdle(); }, 600));
    EXPECT_GT(loop.Clock().frameCount, 30);
    EXPECT_EQ(field->UI().MovesCount(), 19) << "the second chain came while the first resolved";
    EXPECT_TRUE(removed->View().IsGone());
    EXPECT_EQ(removed->View().PlayedAnims().back(), (FieldPieceView::PlayedAnim{FieldPieceAnim::Get, 0.3f}));
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMMT", "KSKT", "BKST"}));
    // Cells are 78 apart: x = (0 - 1.5) x 78 = -117 for four lines, y = (2 - 1.5) x 78 = 39 for
    // three rows.
    EXPECT_EQ(At(0, 2)->Position(), (Vector2{-117, 39}));
    EXPECT_EQ(At(0, 2)->CachePosition(), (Vector2{-117, 39}));
}
} // namespace
