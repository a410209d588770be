#include "support/StageFixture.h"

#include "puzzle/Simulation/StageBot.h"

#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include <algorithm>
#include <random>

using namespace Tessel;

namespace
{
LinkSearchPiece Piece(FieldPieceType type, int line, int row)
{
    return {type, {line, row}, {78.0f * static_cast<float>(line), 78.0f * static_cast<float>(row)}};
}

const float threshold = 12800.0f;
const FieldGimmickBlockLineModel noWalls;

TEST(FieldLinkCountUtilityTest, FindsTheLongestChainOfExactlyOneType)
{
    using T = FieldPieceType;
    // A snake of four Kelvo, three Brimo, and a cage and bomb next to the Kelvo that the
    // search does not take for Kelvo.
    std::vector<LinkSearchPiece> pieces{Piece(T::Kelvo, 0, 0), Piece(T::Kelvo, 0, 1), Piece(T::Kelvo, 1, 2),
                                        Piece(T::Kelvo, 2, 2), Piece(T::Cage, 3, 2),  Piece(T::Bomb, 2, 1),
                                        Piece(T::Brimo, 3, 0), Piece(T::Brimo, 4, 0), Piece(T::Brimo, 4, 1)};
    EXPECT_EQ(FieldLinkCountUtility::GetMaxLinkPieceStack(pieces, threshold, noWalls),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(FieldLinkCountUtility::GetNextLinkPiece({0}, pieces, threshold, noWalls), std::vector<int>{1});
    FieldGimmickBlockLineModel walls;
    walls.SetBlockLines({}, {{0, {{1, 1}}}});
    EXPECT_EQ(FieldLinkCountUtility::GetMaxLinkPieceStack(pieces, threshold, walls),
              (std::vector<int>{1, 2, 3}));
}

LinkSearchPiece Box(FieldPieceType box, FieldPieceType kind, int line, int row)
{
    auto piece = Piece(box, line, row);
    piece.ContainType = kind;
    return piece;
}

TEST(FieldLinkCountUtilityTest, ProposesNoChainThePlayersRulesRefuse)
{
    using T = FieldPieceType;
    // Four cages in line 0, garages holding three kinds in line 1, three Kelvo in line 3:
    // only the Kelvo can be linked.
    std::vector<LinkSearchPiece> pieces{
        Box(T::Cage, T::Brimo, 0, 0),   Box(T::Cage, T::Brimo, 0, 1),   Box(T::Cage, T::Brimo, 0, 2),
        Box(T::Cage, T::Brimo, 0, 3),   Box(T::Garage, T::Brimo, 1, 0), Box(T::Garage, T::Kelvo, 1, 1),
        Box(T::Garage, T::Tufin, 1, 2), Box(T::Garage, T::Sorra, 1, 3), Piece(T::Kelvo, 3, 0),
        Piece(T::Kelvo, 3, 1),          Piece(T::Kelvo, 3, 2)};
    EXPECT_EQ(FieldLinkCountUtility::GetMaxLinkPieceStack(pieces, threshold, noWalls),
              (std::vector<int>{8, 9, 10}));
    // Garages holding one kind are a chain of exactly one type.
    for (int i = 4; i < 8; ++i)
    {
        pieces[i].ContainType = T::Mivel;
    }
    EXPECT_EQ(FieldLinkCountUtility::GetMaxLinkPieceStack(pieces, threshold, noWalls),
              (std::vector<int>{4, 5, 6, 7}));
}

// The search as the rules state it, written plainly: from every start in turn, depth first
// over the pieces in list order, at most `cap` chains reached per start.
struct PlainSearch
{
    const std::vector<LinkSearchPiece>& pieces;
    int cap;
    int count = 0;
    std::vector<int> chain;
    std::vector<int> best;

    bool Follows(int from, int to) const
    {
        const auto& a = pieces[from];
        const auto& b = pieces[to];
        return b.Type == a.Type && b.Type >= FieldPieceType::Brimo && b.Type <= FieldPieceType::Mivel &&
               SqrDistance(a.Position, b.Position) <= threshold;
    }
    void Extend()
    {
        ++count;
        if (chain.size() > best.size())
        {
            best = chain;
        }
        for (int next = 0; next < static_cast<int>(pieces.size()); ++next)
        {
            if (count >= cap)
            {
                return;
            }
            if (std::find(chain.begin(), chain.end(), next) == chain.end() && Follows(chain.back(), next))
            {
                chain.push_back(next);
                Extend();
                chain.pop_back();
            }
        }
    }
    std::vector<int> Longest()
    {
        std::vector<int> longest;
        for (int start = 0; start < static_cast<int>(pieces.size()); ++start)
        {
            count = 0;
            chain = {start};
            best.clear();
            Extend();
            if (best.size() > longest.size())
            {
                longest = best;
            }
        }
        return longest;
    }
};

TEST(FieldLinkCountUtilityTest, AnswersExactlyWhatThePlainCappedSearchAnswers)
{
    std::mt19937 random(11);
    for (int kinds = 2; kinds <= 5; ++kinds)
    {
        std::uniform_int_distribution<int> kind(1, kinds);
        for (int board = 0; board < 4; ++board)
        {
            std::vector<LinkSearchPiece> pieces;
            for (int line = 0; line < 7; ++line)
            {
                for (int row = 0; row < 7; ++row)
                {
                    pieces.push_back(Piece(static_cast<FieldPieceType>(kind(random)), line, row));
                }
            }
            for (int cap : {50, 1000})
            {
                EXPECT_EQ(FieldLinkCountUtility::GetMaxLinkPieceStack(pieces, threshold, noWalls, cap),
                          (PlainSearch{pieces, cap, 0, {}, {}}.Longest()))
                    << kinds << " kinds, board " << board << ", cap " << cap;
            }
        }
    }
}

TEST(FieldLinkCountUtilityTest, TheSurveyCapCanMissTheLongestChain)
{
    using T = FieldPieceType;
    // From A the search tries the dead end D first, then the column going up.
    std::vector<LinkSearchPiece> pieces{Piece(T::Brimo, 1, 0), {T::Brimo, {0, -1}, {0, -78}}};
    for (int row = 1; row <= 5; ++row)
    {
        pieces.push_back(Piece(T::Brimo, 1, row));
    }
    int countUp = 0;
    EXPECT_EQ(FieldLinkCountUtility::GetLargerLinkPieceStack({0}, pieces, 2, threshold, countUp, noWalls),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(countUp, 2);
    countUp = 0;
    EXPECT_EQ(
        FieldLinkCountUtility::GetLargerLinkPieceStack({0}, pieces, 1000, threshold, countUp, noWalls).size(),
        6u);

    // On a uniform 9 x 9 board the first descent already snakes through every piece; the
    // default cap ends the search of the astronomically many others.
    std::vector<LinkSearchPiece> uniform;
    for (int line = 0; line < 9; ++line)
    {
        for (int row = 0; row < 9; ++row)
        {
            uniform.push_back(Piece(T::Brimo, line, row));
        }
    }
    countUp = 0;
    auto found = FieldLinkCountUtility::GetLargerLinkPieceStack(
        {0}, uniform, FieldLinkCountUtility::DefaultSurveyMaxCount, threshold, countUp, noWalls);
    EXPECT_EQ(countUp, 1000);
    EXPECT_EQ(found.size(), 81u);
}

class SuggestTest : public StageFixture
{
};

TEST_F(SuggestTest, TheSearchRunsAsideAndTheChainShowsEveryFiveSecondsUntilATouch)
{
    LoadBoard({"KKKT", "KBKT", "BBKT"}, "", StageContext::Defaults(), true);
    auto& suggest = field->Suggest();
    suggest.WaitForSearch();
    ASSERT_TRUE(suggest.IsLinkCompleted());
    auto chain = suggest.SuggestedPieces();
    ASSERT_EQ(chain.size(), 6u) << "the six Kelvo";
    loop.RunFrames(60);
    EXPECT_EQ(suggest.ShownCount(), 0);
    loop.RunFrames(300);
    EXPECT_EQ(suggest.ShownCount(), 1);
    for (const auto& piece : chain)
    {
        EXPECT_EQ(piece->CurrentAnimStateName(), "Suggest");
    }
    Draw({{0, 0}});
    for (const auto& piece : chain)
    {
        EXPECT_EQ(piece->CurrentAnimStateName(), "Idle");
    }
    loop.RunFrames(400);
    EXPECT_EQ(suggest.ShownCount(), 1);
    Release();
    suggest.WaitForSearch();
    loop.RunFrames(340);
    EXPECT_EQ(suggest.ShownCount(), 2) << "a rejected chain restarts the suggestion";
}

// The hint of the game values chains as the bot does: the three Brimo the goal wants, not
// the six Kelvo of the longest chain.
TEST_F(SuggestTest, WithTheBotsSearchTheChainThatServesTheGoalsIsSuggested)
{
    LoadBoard({"KKKT", "KBKT", "BBKT"}, R"("Mission": {"Brimo": 10})", StageContext::Defaults(), true);
    auto& suggest = field->Suggest();
    suggest.SetChainSearchSource([this] { return StageBot::HintSearch(*field); });
    field->RestartSuggest();
    suggest.WaitForSearch();
    ASSERT_TRUE(suggest.IsLinkCompleted());
    auto chain = suggest.SuggestedPieces();
    ASSERT_EQ(chain.size(), 3u);
    for (const auto& piece : chain)
    {
        EXPECT_EQ(piece->Type(), FieldPieceType::Brimo);
    }
}
} // namespace
