/*
 * Loads stages from their text form and checks the board built from them, without playing a move.
 * The cases cover where pieces stand, how gimmicks turn cells into boxes, and how large and random
 * cells resolve. The last test needs no stage and checks the camera size alone.
 */
#include "support/StageFixture.h"

#include "puzzle/BossPiece/BossPiecePresenter.h"
#include "puzzle/CellPiece/CellPiecePresenter.h"
#include "puzzle/GaragePiece/GaragePiecePresenter.h"
#include "puzzle/View/FieldPieceView.h"

#include "engine/Files/Random.h"

using namespace Tessel;

namespace
{
class FieldBoardTest : public StageFixture
{
};

TEST_F(FieldBoardTest, BuildsEveryLineBottomToTopAtItsPlace)
{
    Load(R"({"Stage": [[0, 0, 1, 2], [1, 1, 1, 4]], "CreateLine": [1, 0], "Moves": 7})");
    ASSERT_EQ(field->Lines().size(), 2u);
    EXPECT_EQ(Board(), (std::vector<std::string>{"KS", "BB", "#B", "#B"}));
    EXPECT_EQ(At(0, 2)->Position(), (Vector2{-39, 0}));
    EXPECT_EQ(At(1, 3)->Position(), (Vector2{39, 78}));
    // The bottom row lies half the row count below the centre: y = (0 - 4 / 2) x 78 = -156.
    EXPECT_EQ(At(1, 0)->Position(), (Vector2{39, -156}));
    // GetIndex gives row first, then line, the reverse of At.
    EXPECT_EQ(At(1, 3)->GetIndex(), (std::pair<int, int>{3, 1}));
    EXPECT_EQ(At(1, 3)->CachePosition(), At(1, 3)->Position());
    // Line 0 is listed too: its generator is its topmost slot that is not Blank.
    EXPECT_EQ(field->Lines()[0]->FallIndex(), 3);
    EXPECT_EQ(field->Lines()[1]->View().BottomArrowSlot(), 3);
    EXPECT_EQ(field->UI().MovesCount(), 7);
    EXPECT_EQ(field->StageMusic(), "InGame");
}

TEST_F(FieldBoardTest, GimmicksMakeBoxesHoldingTheCellsKind)
{
    // Gimmick 41 turns the Brimo at (0, 0) into a garage with count 6; 21 turns the Sorra at (0,
    // 1) into a cage.
    Load(R"({"Stage": [[1, 4], [2, 3]], "Gimmick": [[41, 21]], "GimmickCount": [[6]]})");
    auto garage = std::dynamic_pointer_cast<GaragePiecePresenter>(At(0, 0));
    ASSERT_TRUE(garage);
    EXPECT_EQ(garage->ContainPieceType(), FieldPieceType::Brimo);
    EXPECT_EQ(garage->Count(), 6);
    auto cage = GetPieceFacet<IBoxPiecePresenter>(At(0, 1));
    ASSERT_TRUE(cage);
    EXPECT_EQ(At(0, 1)->Type(), FieldPieceType::Cage);
    EXPECT_EQ(cage->ContainPieceType(), FieldPieceType::Sorra);
    // The second line has no gimmick entries: plain pieces.
    EXPECT_EQ(Board(), (std::vector<std::string>{"CT", "GK"}));
}

TEST_F(FieldBoardTest, LargePiecesOwnTheirCellsAndRandomCellsDrawFromTheCreateList)
{
    Engine::Random::InitState(3);
    // The -2 cell can only become Tufin, the one kind in the create list.
    Load(R"({"Stage": [[3001, -3, -2], [-3, -3, 1]], "CreatePieceType": ["Tufin"], "Mission": {"Boss": 5}})");
    EXPECT_EQ(Board(), (std::vector<std::string>{"TB", "++", "X+"}));
    auto boss = std::dynamic_pointer_cast<BossPiecePresenter>(At(0, 0));
    ASSERT_TRUE(boss);
    // A 2 x 2 square less the slot of the boss itself.
    ASSERT_EQ(boss->CellPieces().size(), 3u);
    for (const auto& cell : boss->CellPieces())
    {
        EXPECT_EQ(std::dynamic_pointer_cast<CellPiecePresenter>(cell)->Owner(), At(0, 0));
    }
    EXPECT_EQ(field->StageMusic(), "PuzzleBoss");
}

TEST(FieldViewTest, TallerScreensWidenTheCamera)
{
    struct Case
    {
        float width, height, expected;
    };
    for (auto [width, height, expected] :
         {Case{640, 1136, 5.0f}, Case{1080, 2400, 5.0f * (640.0f / 1136.0f) * (2400.0f / 1080.0f)},
          Case{1200, 1600, 5.0f}})
    {
        // The tall case gives 5 x 0.5634 x 2.2222, about 6.26; 1200 x 1600 is wider than 640 x
        // 1136 in proportion and keeps 5.
        EXPECT_FLOAT_EQ(FieldView::FitCamera(5.0f, width, height), expected) << width << "x" << height;
    }
}
} // namespace
