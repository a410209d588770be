/*
 * Checks which pieces a drawn path picks up, whether releasing it spends a move, and what the
 * player sees meanwhile. The table-driven part presses and drags along a path, reads the piece
 * stack while the touch is still down, then releases and compares moves and board. The view tests
 * follow fading, line segments, area previews and the states in which input is ignored. Chain
 * length and acceptance are separate results: a chain may hold two pieces and still be rejected.
 */
#include "support/StageFixture.h"

#include "puzzle/View/FieldPieceView.h"

using namespace Tessel;

namespace
{
const std::vector<std::string> mixed{
    "KBKS",
    "BKBS",
    "B*BS",
};
const std::vector<std::string> brimos{
    "BBB",
    "BBB",
    "BBB",
};
// Walls on the right edges of (0,0), (1,0) and (1,1): the step (1,0) → (2,1) is closed on
// both sides of its corner, the step (1,2) → (2,1) only on one.
const std::string walls = R"("BlockLineRight": [[1, 0, 0], [1, 1, 0], [0, 0, 0]])";
// The layer is drawn like a board, so the cage stands at (1, 1) and the garage at (0, 0).
// GimmickCount is listed by line instead, each line from row 0 up, which puts the 5 on the garage.
const std::string boxes = R"("Gimmick": )" + LayerGrid({"000", "0C0", "G00"}, {{'C', 21}, {'G', 41}}) +
                          R"(, "GimmickCount": [[5, 0, 0], [0, 0, 0], [0, 0, 0]])";

struct LinkCase
{
    const char* name;
    std::vector<std::string> board;
    std::string extra;
    std::vector<FieldCell> path;
    // Pieces on the stack just before the release; refused cells are not counted, so this can be
    // less than the path's length.
    std::size_t chainLength;
    bool accepted;
};

// Three normals make a valid chain, but two pieces are enough when one is a special, and a special
// may go alone. Dragging back to the last piece but one pops the end: three pieces become two.
// Returning to the first of four does nothing, so that chain stays at four.
const LinkCase linkCases[] = {
    {"TwoNormalsAreRejected", mixed, "", {{0, 0}, {0, 1}}, 2, false},
    {"NormalAndBombAreAccepted", mixed, "", {{0, 0}, {1, 0}}, 2, true},
    {"ATappedSpecialIsAccepted", mixed, "", {{1, 0}}, 1, true},
    {"ATappedNormalIsRejected", mixed, "", {{0, 0}}, 1, false},
    {"BombThenTwoKindsKeepsTheFirst", mixed, "", {{1, 0}, {1, 1}, {2, 1}}, 2, true},
    {"AfterASpecialTheFirstNormalKindRules", mixed, "", {{1, 1}, {1, 0}, {2, 0}}, 2, true},
    {"TwoCellsAwayIsRefused", mixed, "", {{0, 0}, {2, 0}}, 1, false},
    {"DiagonalNeighboursLink", mixed, "", {{0, 1}, {1, 2}, {2, 1}}, 3, true},
    {"OtherKindIsRefused", mixed, "", {{0, 0}, {0, 1}, {1, 1}}, 2, false},
    {"BackingOffPopsTheLastPiece", brimos, "", {{0, 0}, {0, 1}, {0, 2}, {0, 1}}, 2, false},
    {"AnEarlierPieceIsNoBacktrack", brimos, "", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 4, true},
    {"AWallBlocksAStraightStep", brimos, walls, {{0, 0}, {1, 0}}, 1, false},
    {"ADiagonalClosedOnBothSidesIsRefused", brimos, walls, {{1, 0}, {2, 1}}, 1, false},
    {"ADiagonalOpenOnOneSideLinks", brimos, walls, {{1, 2}, {2, 1}, {2, 0}}, 3, true},
    {"ACageEndsTheChain", brimos, boxes, {{0, 1}, {1, 1}, {2, 1}}, 2, false},
    {"AChainCannotStartInACage", brimos, boxes, {{1, 1}, {1, 2}, {2, 2}}, 0, false},
    {"AGarageStartsAChainOfItsKind", brimos, boxes, {{0, 0}, {1, 0}, {2, 0}}, 3, true},
    {"AGarageJoinsInTheMiddle", brimos, boxes, {{0, 1}, {0, 0}, {1, 0}}, 3, true},
};

class LinkTest : public StageFixture, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkTest, DrawsTheChainByTheKindDistanceAndWallRules)
{
    const auto& param = GetParam();
    // The comma is added only after a non-empty extra; otherwise the settings would begin with a
    // stray comma.
    LoadBoard(param.board, param.extra.empty() ? R"("CreatePieceType": ["Mivel"])"
                                               : param.extra + R"(, "CreatePieceType": ["Mivel"])");
    auto before = Board();
    Draw(param.path);
    EXPECT_EQ(field->PieceStack().size(), param.chainLength);
    EXPECT_EQ(field->Model().IsTouchDown(), param.chainLength > 0);
    // Copied before the release, so that the pieces of a rejected chain can still be checked once
    // the stack has changed.
    auto chain = field->PieceStack();
    Release();
    EXPECT_TRUE(field->IsIdle());
    // The stage starts with 20 moves, and only an accepted chain spends one.
    EXPECT_EQ(field->UI().MovesCount(), param.accepted ? 19 : 20);
    if (!param.accepted)
    {
        EXPECT_EQ(Board(), before);
        for (const auto& piece : chain)
        {
            EXPECT_EQ(piece->CurrentAnimStateName(), "Idle");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Link, LinkTest, ::testing::ValuesIn(linkCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LinkViewTest : public StageFixture
{
};

TEST_F(LinkViewTest, PressingDimsWhatCannotJoinAndReleasingRestoresIt)
{
    LoadBoard({"KBc", "BKB", "B*1"});
    Draw({{0, 0}});
    EXPECT_TRUE(At(1, 1)->View().IsFaded());  // another kind
    EXPECT_TRUE(At(2, 2)->View().IsFaded());  // an obstacle
    EXPECT_FALSE(At(1, 0)->View().IsFaded()); // a special joins any chain
    EXPECT_FALSE(At(0, 1)->View().IsFaded());
    EXPECT_EQ(At(0, 0)->CurrentAnimStateName(), "Select");
    Draw({{0, 0}, {0, 1}});
    // Two linked pieces are joined by one segment.
    ASSERT_EQ(field->Link().View().Segments().size(), 1u);
    EXPECT_EQ(field->Link().View().Segments()[0].Color, FieldLinkView::LineColor::Normal);
    Release();
    EXPECT_FALSE(At(1, 1)->View().IsFaded());
    EXPECT_TRUE(field->Link().View().Segments().empty());
}

TEST_F(LinkViewTest, SpecialsPreviewTheirAreaAndTheirCombination)
{
    LoadBoard({"BBB", "B*@", "B**"});
    Draw({{1, 0}, {2, 0}, {2, 1}});
    using P = FieldGuidePresenter::Preview;
    // Each preview shows the combination reached at that piece: one bomb is 3 x 3, the second
    // makes it 5 x 5, and the rainbow turns it into a RainbowBomb.
    EXPECT_EQ(field->Guide().Previews(), (std::vector<P>{{SpecialPieceType::Bomb3x3, {1, 0}},
                                                         {SpecialPieceType::Bomb5x5, {2, 0}},
                                                         {SpecialPieceType::RainbowBomb, {2, 1}}}));
    EXPECT_EQ(field->Link().View().Segments().back().Color, FieldLinkView::LineColor::Rainbow);
    // Entering the last piece but one backs the chain off, so the rainbow's preview goes with its
    // piece.
    At(2, 0)->PointerEnter(At(2, 0)->Position());
    EXPECT_EQ(field->Guide().Previews().size(), 2u);
}

TEST_F(LinkViewTest, InputIsIgnoredWhileFinishedOrChoosingATarget)
{
    LoadBoard({"BBB", "BBB", "BBB"});
    std::vector<FieldPiecePtr> chosen;
    auto subscription = field->OnSkillSelectPiece().Subscribe([&chosen](const FieldPiecePtr& piece)
                                                              { chosen.push_back(piece); });
    field->Model().SetIsSkillSelect(true);
    Link({{0, 0}, {0, 1}, {0, 2}});
    // Only the pressed piece is reported; the cells dragged over afterwards choose nothing, and no
    // chain is made.
    EXPECT_EQ(chosen, std::vector<FieldPiecePtr>{At(0, 0)});
    EXPECT_EQ(field->UI().MovesCount(), 20);
    // Target selection is switched off first, so that only the finished state can be what blocks
    // the next chain.
    field->Model().SetIsSkillSelect(false);
    field->Model().SetIsFinished(true);
    Link({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(field->UI().MovesCount(), 20);
    EXPECT_TRUE(field->PieceStack().empty());
    // The handler holds a reference to the local vector, while the field lives on after this body,
    // so the subscription must end here.
    subscription.Dispose();
}

TEST_F(LinkViewTest, RefilledPiecesTakeInputAndPiecesOutlivingTheFieldReportToNoOne)
{
    LoadBoard({"BBB", "BBB", "BBB"}, R"("CreatePieceType": ["Mivel"], "CreateLine": [0])");
    Link({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_EQ(Board(), (std::vector<std::string>{"MBB", "MBB", "MBB"}));
    Link({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(field->UI().MovesCount(), 18);

    // Holding the pointer keeps the piece alive past its field. There is no expectation after the
    // reset: the two calls only have to return without reaching the destroyed field.
    auto kept = At(1, 0);
    field.reset();
    kept->PointerDown(kept->Position());
    kept->PointerUp(kept->Position());
}
} // namespace
