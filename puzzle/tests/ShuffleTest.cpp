/*
 * Checks when a freshly loaded board is rearranged and what the rearranging may change. Loading
 * does the work, so the tests compare the picture passed in with the board that results. Where the
 * outcome depends on chance, the random state is fixed first and the checks look at properties
 * such as chain length and piece counts, not at exact positions.
 */
#include "support/StageFixture.h"

#include "puzzle/Link/FieldLinkRule.h"
#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "engine/Files/Random.h"

#include <algorithm>

using namespace Tessel;

namespace
{
class ShuffleTest : public StageFixture
{
protected:
    // Collects the type, cell and position of each piece, skipping empty cells, and lets the
    // search utility find the longest chain under the field's own distance threshold and walls.
    std::size_t LongestChain() const
    {
        std::vector<LinkSearchPiece> pieces;
        for (int line = 0; line < static_cast<int>(field->Lines().size()); ++line)
        {
            for (int row = 0; row < field->Lines()[line]->Count(); ++row)
            {
                if (auto piece = At(line, row))
                {
                    pieces.push_back({piece->Type(), {line, row}, piece->Position()});
                }
            }
        }
        return FieldLinkCountUtility::GetMaxLinkPieceStack(pieces, field->PieceDistanceThreshold(),
                                                           field->Gimmick().BlockLine().Model())
            .size();
    }
    // Sorting the letters drops their positions, so two boards with the same pieces compare equal
    // however they are arranged.
    std::string Kinds() const
    {
        std::string kinds;
        for (const auto& row : Board())
        {
            kinds += row;
        }
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }
};

TEST_F(ShuffleTest, ABoardWhoseLongestChainIsTwoIsReshuffledAroundItsStaticPieces)
{
    Engine::Random::InitState(5);
    LoadBoard({"BKTS3", "KBST3"});
    EXPECT_EQ(LongestChain(), 3u);
    // Two of a kind were made three by turning one other piece; the corns kept their cells.
    EXPECT_EQ(Kinds().size(), 10u);
    auto counts = Kinds();
    int triples = 0;
    for (char kind : std::string("BKST"))
    {
        // The comparison adds 1 for each kind that occurs exactly three times. The board began
        // with two of each, so one turned piece gives one such kind.
        triples += std::count(counts.begin(), counts.end(), kind) == 3;
    }
    EXPECT_EQ(triples, 1);
    EXPECT_EQ(At(4, 0)->Type(), FieldPieceType::Corn3);
    EXPECT_EQ(At(4, 1)->Type(), FieldPieceType::Corn3);
}

TEST_F(ShuffleTest, ChainsOnlyOfCagesOrOfGaragesHoldingOtherKindsAreNoChainsTheBoardIsReshuffled)
{
    Engine::Random::InitState(5);
    const std::vector<std::string> picture{"BKT", "TSB", "MKT"};
    for (int gimmick : {21, 41})
    {
        // Each inner list is one line and sets only its row 0, so the whole bottom row becomes
        // cages or garages.
        LoadBoard(picture, R"("Gimmick": [[)" + std::to_string(gimmick) + "], [" + std::to_string(gimmick) +
                               "], [" + std::to_string(gimmick) + R"(]], "GimmickCount": [[3], [3], [3]])");
        EXPECT_NE(Board(), (std::vector<std::string>{"BKT", "TSB", gimmick == 21 ? "CCC" : "GGG"}))
            << gimmick;
        EXPECT_GE(LongestChain(), 3u) << gimmick;
    }
}

TEST_F(ShuffleTest, ABoardWhoseOnlyChainRunsThroughABoxOrASpecialIsLeftAlone)
{
    // Brimo, Brimo and a cage holding Brimo; Kelvo and a bomb.
    LoadBoard({"KTS", "TSK", "BBB"}, R"("Gimmick": [[0], [0], [21]])");
    EXPECT_EQ(Board(), (std::vector<std::string>{"KTS", "TSK", "BBC"}));
    // Kelvo and the bomb beside it are enough, since a chain with a special needs only two pieces.
    LoadBoard({"KTS", "TSM", "K*B"});
    EXPECT_EQ(Board(), (std::vector<std::string>{"KTS", "TSM", "K*B"}));
}

TEST_F(ShuffleTest, ABoardWithAThreeChainIsLeftAlone)
{
    // The three Brimo at (0, 1), (1, 0) and (2, 0) link by one diagonal and one straight step.
    LoadBoard({"BKTS", "KBBS"});
    EXPECT_EQ(Board(), (std::vector<std::string>{"BKTS", "KBBS"}));
}

TEST_F(ShuffleTest, SpecialsMakeUpTheChainWithoutChangingAnyPiece)
{
    Engine::Random::InitState(9);
    LoadBoard({"BKTS", "KB*T"});
    EXPECT_EQ(Kinds(), "*BBKKSTT");
    // The two Brimo and the bomb now lie on a chain the player can link.
    std::vector<FieldCell> brimos;
    FieldCell bomb{};
    for (int line = 0; line < 4; ++line)
    {
        for (int row = 0; row < 2; ++row)
        {
            if (At(line, row)->Type() == FieldPieceType::Brimo)
            {
                brimos.emplace_back(line, row);
            }
            bomb = At(line, row)->Type() == FieldPieceType::Bomb ? FieldCell{line, row} : bomb;
        }
    }
    ASSERT_EQ(brimos.size(), 2u);
    bool linked = false;
    // A chain can be drawn from either end, so three orders, each with another piece in the
    // middle, cover the possible ones.
    for (auto order : {std::vector<FieldCell>{brimos[0], brimos[1], bomb},
                       {brimos[1], brimos[0], bomb},
                       {brimos[0], bomb, brimos[1]}})
    {
        Draw(order);
        // The length is read before the release, while the chain is still on the stack.
        linked = field->PieceStack().size() == 3;
        Release();
        if (linked)
        {
            break;
        }
    }
    EXPECT_TRUE(linked);
}

TEST_F(ShuffleTest, ABoardWithoutNormalPiecesIsReported)
{
    LoadBoard({"3c", "dY"});
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "Fieldにピースがありません"));
}
} // namespace
