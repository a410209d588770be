/*
 * Checks the score arithmetic from the party's power up to the points each linked piece keeps. The
 * first tests call the formulas directly with chosen tuning values, where the interesting part is
 * what gets truncated and when. The last one plays a chain and compares the pieces' own scores
 * with the stage total.
 */
#include "support/StageFixture.h"

#include "puzzle/Link/FieldLinkPresenter.h"
#include "puzzle/Piece/ILinkablePiecePresenter.h"
#include "puzzle/Score/FieldScoreModel.h"
#include "puzzle/UI/UIModel.h"

using namespace Tessel;

namespace
{
struct PowerCase
{
    std::vector<int> party;
    std::vector<BoostItemType> boosts;
    std::vector<float> skillRates;
    int power;
};

TEST(InGameDataTest, TotalPowerIsTheRatesTimesThePartysPowerTruncated)
{
    // Rates are added, not multiplied: 100 x (1 + 0.1 + 0.5 + 0.25) = 185. Move3 adds nothing to
    // the rate, and 33 x 1.5 = 49.5 is cut to 49.
    const PowerCase cases[] = {
        {{30, 30, 40}, {}, {}, 100},
        {{100}, {BoostItemType::ScoreUp10, BoostItemType::Move3, BoostItemType::ScoreUp10}, {}, 120},
        {{100}, {BoostItemType::ScoreUp10}, {0.5f, 0.25f}, 185},
        {{33}, {}, {0.5f}, 49},
        {{}, {BoostItemType::ScoreUp10}, {1.0f}, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<FlufferData> party;
        for (int power : c.party)
        {
            party.push_back({power, {}});
        }
        InGameData data("stage.json", party, c.boosts, {});
        for (float rate : c.skillRates)
        {
            data.AddSkillScoreRate(rate);
        }
        EXPECT_EQ(data.GetTotalPower(), c.power) << c.party.size() << " members";
    }
    InGameData data("stage.json", {{100, {}}}, {}, {});
    data.AddSkillScoreRate(0.5f);
    data.AddSkillScoreRate(0.5f);
    // Removing a rate takes out one matching entry, so one of the two 0.5 remains; 0.3 was never
    // added and changes nothing.
    data.RemoveSkillScoreRate(0.5f);
    data.RemoveSkillScoreRate(0.3f);
    EXPECT_FLOAT_EQ(data.GetTotalSkillScoreRate(), 0.5f);
    EXPECT_EQ(data.GetTotalPower(), 150);
}

TEST(ScoreTest, ALinkedPieceEarnsThePowerPlusItsCappedIndexTimesTheRate)
{
    struct Case
    {
        float rate, chainMax;
        int index, score;
    };
    // The cap is truncated before use: index 12 with a maximum of 10.9 counts as 10, giving 100 +
    // 10 x 2.5 = 125. The sum is truncated too, so 107.5 becomes 107.
    for (auto [rate, chainMax, index, score] :
         {Case{10, 3, 0, 100}, Case{10, 3, 2, 120}, Case{10, 3, 3, 130}, Case{10, 3, 7, 130},
          Case{2.5f, 10.9f, 3, 107}, Case{2.5f, 10.9f, 12, 125}})
    {
        InGameData data("stage.json", {{100, {}}}, {},
                        {{"ingame_link_score_rate", rate}, {"ingame_link_score_chain_max", chainMax}});
        EXPECT_EQ(FieldLinkPresenter::GetLinkScore(index, data), score)
            << rate << " " << chainMax << " " << index;
    }
}

TEST(ScoreTest, MovesLeftAndStarsFollowTheTuningAndThresholds)
{
    InGameData data("stage.json", {{100, {}}}, {},
                    {{"ingame_moves_score_rate", 2.9f}, {"ingame_moves_score_intercept", 100.5f}});
    // Rate and intercept are each truncated first: 100 x 2 + 100 = 300.
    EXPECT_EQ(UIModel::GetMovesScore(data), 300);
    const std::vector<int> thresholds{3000, 6000, 9000};
    EXPECT_EQ(FieldScoreModel::StarCount(2999, thresholds), 0);
    // A threshold counts as reached when the score equals it.
    EXPECT_EQ(FieldScoreModel::StarCount(3000, thresholds), 1);
    EXPECT_EQ(FieldScoreModel::StarCount(9500, thresholds), 3);
}

class LinkScoreTest : public StageFixture
{
};

TEST_F(LinkScoreTest, EachPieceOfTheChainKeepsAndShowsItsScoreInDrawingOrder)
{
    LoadBoard({"KKKT", "KKKT", "BBBT"}, R"("CreateLine": [0, 1, 2], "CreatePieceType": ["Mivel"])");
    // Taken before the move, because afterwards these cells hold other pieces. The chain runs
    // right to left, so the piece at (2, 0) has index 0.
    std::vector<FieldPiecePtr> chain{At(2, 0), At(1, 0), At(0, 0)};
    Link({{2, 0}, {1, 0}, {0, 0}});
    std::vector<int> scores;
    for (const auto& piece : chain)
    {
        scores.push_back(GetPieceFacet<ILinkablePiecePresenter>(piece)->LinkScore());
    }
    EXPECT_EQ(scores, (std::vector<int>{100, 110, 120}));
    EXPECT_EQ(field->Score().Score().Value(), 330);
    EXPECT_EQ(field->Model().ScoreList(), (std::vector<int>{3000, 6000, 9000}));
}
} // namespace
