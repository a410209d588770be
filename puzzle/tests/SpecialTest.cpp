#include "support/StageFixture.h"

#include "puzzle/View/FieldPieceView.h"

using namespace Tessel;

namespace
{
// Short chains announce specials here: 3 a line, 4 a cross, 5 a bomb, 6 a rainbow; 3 is
// listed twice (the first row counts), 7 names no class and 8 a class by its number only.
StageContext ShortLinks()
{
    auto context = StageContext::Defaults();
    context.SpecialLink = {{1, 3, "OneLine"}, {2, 3, "Bomb"},    {3, 4, "Cross"}, {4, 5, "Bomb"},
                           {5, 6, "Rainbow"}, {6, 7, "Nothing"}, {7, 8, "3"}};
    return context;
}

const std::vector<std::string> brimos{
    "BBBB",
    "BBBB",
    "BBBB",
};

struct BalloonCase
{
    const char* name;
    std::vector<FieldCell> path;
    SpecialPieceType balloon;
};

const BalloonCase balloonCases[] = {
    {"StraightUpIsLine0", {{0, 0}, {1, 0}, {1, 1}}, SpecialPieceType::Line0},
    {"SidewaysIsLine90", {{0, 0}, {0, 1}, {1, 1}}, SpecialPieceType::Line90},
    {"RisingDiagonalIsLine45", {{0, 0}, {0, 1}, {1, 2}}, SpecialPieceType::Line45},
    {"FallingDiagonalIsLine135", {{0, 1}, {0, 2}, {1, 1}}, SpecialPieceType::Line135},
    {"CrossDiagonalIsCross45", {{0, 0}, {1, 0}, {2, 0}, {3, 1}}, SpecialPieceType::Cross45},
    {"BombLengthIsABombWhateverTheDirection",
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 1}},
     SpecialPieceType::Bomb3x3},
    {"RainbowLength", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}}, SpecialPieceType::Rainbow},
    {"AnUnknownClassLeavesNothing",
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}},
     SpecialPieceType::None},
    {"AClassNumberIsNoClassName",
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}},
     SpecialPieceType::None},
};

class BalloonTest : public StageFixture, public ::testing::WithParamInterface<BalloonCase>
{
};

TEST_P(BalloonTest, TheLastPieceAnnouncesTheSpecialOfItsLengthAndDirection)
{
    LoadBoard(brimos, "", ShortLinks());
    Draw(GetParam().path);
    EXPECT_EQ(field->PieceStack().back()->SpecialBalloonType(), GetParam().balloon);
    EXPECT_EQ(field->PieceStack().back()->View().Balloon(), GetParam().balloon);
}

INSTANTIATE_TEST_SUITE_P(Special, BalloonTest, ::testing::ValuesIn(balloonCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SpecialTest : public StageFixture
{
};

TEST_F(SpecialTest, BackingOffHidesTheBalloonAndTheLastPieceKeepsItsOwn)
{
    LoadBoard(brimos, "", ShortLinks());
    Draw({{0, 0}, {1, 0}, {1, 1}, {2, 1}});
    EXPECT_EQ(At(2, 1)->SpecialBalloonType(), SpecialPieceType::Cross0);
    At(1, 1)->PointerEnter(At(1, 1)->Position());
    EXPECT_EQ(At(2, 1)->SpecialBalloonType(), SpecialPieceType::None);
    EXPECT_EQ(field->PieceStack().back()->SpecialBalloonType(), SpecialPieceType::Line0);
}

// Every line generates Mivel, so cleared cells refill from the top and nothing slides.
const std::string refill = R"("CreateLine": [0, 1, 2, 3], "CreatePieceType": ["Mivel"])";

TEST_F(SpecialTest, ALineEffectClearsItsLineOnceTheChainIsGone)
{
    // The chain leaves a Line0 at (1, 1); it fires after the board refilled.
    LoadBoard({"KKKT", "KBKT", "BBKT"}, refill, ShortLinks());
    Link({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMKT", "KMKT", "KMKT"}));
    EXPECT_EQ(field->Special().Model().CreatedCount(SpecialPieceType::Line0), 1);
}

TEST_F(SpecialTest, ABombLengthLeavesABombPieceWhereTheChainEnded)
{
    LoadBoard({"KKKT", "KKKB", "BBBB"}, refill, ShortLinks());
    Link({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}});
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMMM", "KKKT", "KKK*"}));
}

TEST_F(SpecialTest, SpecialsInAChainFireAndReachedSpecialsChainThroughTheQueue)
{
    // The chain's bomb clears 3 x 3 around (2, 0) and reaches the bomb at (3, 1), whose
    // own 3 x 3 then clears line 4.
    LoadBoard({"KKK*K", "BB*KK"});
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(Board(), (std::vector<std::string>{".....", "K...."}));
    EXPECT_EQ(field->LastChainType(), ChainType::Good) << "three removal passes";
    EXPECT_EQ(field->Special().Model().PreviousType(), SpecialPieceType::Bomb3x3);
    EXPECT_TRUE(field->Special().Model().PlacedEffects().empty())
        << "effects are cleared at the end of the move";
}

TEST_F(SpecialTest, ATappedBombFiresAloneAndCostsAMove)
{
    // The bomb leaves, its line falls, then its 3 x 3 clears six Kelvos; what is left falls
    // and slides.
    LoadBoard({"KKKKK", "KKKKK", "KK*KK"});
    Link({{2, 0}});
    EXPECT_EQ(Board(), (std::vector<std::string>{".....", "K..KK", "KKKKK"}));
    EXPECT_EQ(field->UI().MovesCount(), 19);
    EXPECT_EQ(field->Score().Score().Value(), 100 + 6 * 100);
    EXPECT_EQ(field->Special().Model().PreviousType(), SpecialPieceType::Bomb3x3);
}

TEST_F(SpecialTest, TwoLinkedBombsCombineIntoAFiveByFive)
{
    LoadBoard({"KKKKK", "KKKKK", "B**KK"});
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(Board(), (std::vector<std::string>{".....", ".....", "....."}));
    // Three linked pieces, then twelve cleared by the effect at 100 each.
    EXPECT_EQ(field->Score().Score().Value(), 100 + 110 + 120 + 12 * 100);
}

TEST_F(SpecialTest, ARainbowClearsTheChainsKindAndNothingWithoutARemovedKind)
{
    LoadBoard({"BKBK", "KBKB", "BB@K"}, refill);
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMMM", "MMMK", "KKKK"}));

    LoadBoard({"KKKT", "*@KT"}, refill);
    Link({{0, 0}, {1, 0}});
    EXPECT_EQ(field->UI().MovesCount(), 19);
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMKT", "KKKT"}));
}
TEST_F(SpecialTest, ARainbowClearsTheChainsKindEvenAfterABombOfTheMoveRemovedAnother)
{
    // The chain Bomb, Kelvo, Kelvo, Rainbow: the bomb fires first and clears only Tufins,
    // then the rainbow clears the chain's kind.
    LoadBoard({"TTTKK", "TTTTT", "*KK@T"}, R"("Mission": {"Sorra": 1}, "CreateLine": [0, 1, 2, 3, 4],
                                          "CreatePieceType": ["Mivel"])");
    Link({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    auto board = Board();
    for (const auto& row : board)
    {
        EXPECT_EQ(row.find('K'), std::string::npos) << "every Kelvo is gone";
    }
    EXPECT_NE((board[0] + board[1] + board[2]).find('T'), std::string::npos)
        << "Tufins outside the bomb stay";
}
} // namespace
