/*
 * Checks skills, items and boosts that act outside normal chains, and how party members charge
 * theirs. Skills that need a target put the field into a selection state, and the next press
 * supplies the piece; others act at once. Cleared cells refill with Mivel from the top, so the M
 * letters show how many pieces each line lost. Party charges follow the moves spent, and are read
 * here after an Update once a move has been made.
 */
#include "support/StageFixture.h"

#include "puzzle/Skill/FieldSkillPresenter.h"
#include "puzzle/Skill/PartySkills.h"

#include <algorithm>

using namespace Tessel;

namespace
{
const std::vector<std::string> board{
    "KKKT",
    "KBKT",
    "BBKT",
};
const std::string refill = R"("CreateLine": [0, 1, 2, 3], "CreatePieceType": ["Mivel"])";

class SkillTest : public StageFixture
{
protected:
    void Press(int line, int row) { Draw({{line, row}}); }
};

TEST_F(SkillTest, ARemovingSkillTakesTheNextPressedPieceAsItsTargetAndCostsNoMove)
{
    LoadBoard(board, refill);
    FieldSkillPresenter skills(*field);
    ASSERT_TRUE(skills.ActivateSkill({SkillType::Vertical3, 0, 0}));
    EXPECT_TRUE(field->Model().IsSkillSelect());
    // The first skill still waits for its target, so a second activation is refused and does not
    // replace it.
    EXPECT_FALSE(skills.ActivateItem(ItemSkillType::Boost)) << "one target at a time";
    Press(1, 1);
    EXPECT_FALSE(field->Model().IsSkillSelect());
    EXPECT_TRUE(field->IsIdle());
    EXPECT_EQ(Board(), (std::vector<std::string>{"KMKT", "KMKT", "BMKT"}));
    EXPECT_EQ(field->UI().MovesCount(), 20);
    EXPECT_EQ(field->Score().Score().Value(), 3 * 100);
}

TEST_F(SkillTest, AnItemRemovesItsPatternAsAnItemPass)
{
    LoadBoard(board, refill);
    FieldSkillPresenter skills(*field);
    ASSERT_TRUE(skills.ActivateItem(ItemSkillType::Smartphone));
    Press(2, 0);
    // The cells that went are exactly the six Kelvos, the kind of the pressed piece at (2, 0).
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMMT", "MBMT", "BBMT"}));
    EXPECT_EQ(field->Score().Score().Value(), 6 * 100);
}

TEST_F(SkillTest, GeneratingMovesAndScoreSkills)
{
    LoadBoard(board, refill);
    FieldSkillPresenter skills(*field);
    ASSERT_TRUE(skills.ActivateSkill({SkillType::GeneratePiece3, 0, 0}));
    Press(1, 1);
    // The 3 x 3 around the target takes on its kind, Brimo. No Mivel appears, so the pieces were
    // turned in place and not removed.
    EXPECT_EQ(Board(), (std::vector<std::string>{"BBBT", "BBBT", "BBBT"}));
    ASSERT_TRUE(skills.ActivateSkill({SkillType::AddMove, 5, 0}));
    EXPECT_EQ(field->UI().MovesCount(), 25);
    ASSERT_TRUE(skills.ActivateSkill({SkillType::ScoreUp, 0, 0.5f}));
    // The default party's power of 100 times 1 + 0.5 gives 150.
    EXPECT_EQ(field->Model().Data().GetTotalPower(), 150);
    // While the field is processing, even a skill that needs no target is refused.
    field->Model().SetIsProcessing(true);
    EXPECT_FALSE(skills.ActivateSkill({SkillType::AddMove, 5, 0}));
}

// Boosts chosen before the stage take effect as the board is built: three more moves, a
// rainbow and a bomb in place of normal pieces, a higher score rate.
TEST_F(SkillTest, BoostsChosenBeforeTheStageTakeEffectAtTheStart)
{
    auto context = StageContext::Defaults();
    context.BoostItems = {BoostItemType::Move3, BoostItemType::Rainbow, BoostItemType::Bomb, BoostItemType::ScoreUp10};
    LoadBoard(board, refill + R"(, "Moves": 10)", context);
    EXPECT_EQ(field->UI().MovesCount(), 13);
    std::string all;
    for (const auto& row : Board())
    {
        all += row;
    }
    // The picture holds no specials, so the ones counted here come from the boosts.
    EXPECT_EQ(std::count(all.begin(), all.end(), '@'), 1) << "one rainbow";
    EXPECT_EQ(std::count(all.begin(), all.end(), '*'), 1) << "one bomb";
    EXPECT_FLOAT_EQ(field->Model().Data().BaseScoreRate(), 1.1f);
}

// The party comes with the stage record: each skill charges one per move spent up to its
// cool-down, fires once charged and then charges again; a member without a skill never does.
TEST_F(SkillTest, PartySkillsChargeByMovesSpentAndFireOnceCharged)
{
    // Set before loading, since the stage record takes the party from here. Vertical3 has a
    // cool-down of 2 and AddMove one of 1; AddMove's 3 is the number of moves it adds.
    party = std::vector<FlufferData>{{100, {SkillType::Vertical3, 3, 0, 2, "Nap"}, 1, "Mochi"},
                                     {50, {SkillType::AddMove, 3, 0, 1, "Step"}, 2, "Pip"},
                                     {10, {}, 3, "Bun"}};
    LoadBoard({"KKKTB", "KBKTB", "BBKTB", "MMMSS"}, refill);
    PartySkills skills(*field);
    ASSERT_EQ(skills.Party().size(), 3u);
    EXPECT_FALSE(skills.IsReady(0));
    EXPECT_FALSE(skills.Fire(0));
    Link({{0, 0}, {1, 0}, {2, 0}});
    skills.Update();
    EXPECT_EQ(skills.Charge(0), 1);
    // One move spent out of a cool-down of 2 is half.
    EXPECT_FLOAT_EQ(skills.ChargeFraction(0), 0.5f);
    EXPECT_TRUE(skills.IsReady(1));
    EXPECT_FALSE(skills.IsReady(2));
    const int moves = field->UI().MovesCount();
    ASSERT_TRUE(skills.Fire(1));
    skills.Update();
    EXPECT_EQ(field->UI().MovesCount(), moves + 3);
    EXPECT_EQ(skills.Charge(1), 0);
    // The count rose from 19 to 22; only a falling count charges, so the first member stays at 1.
    EXPECT_EQ(skills.Charge(0), 1) << "moves a skill adds charge nothing";

    // These three Brimo are the second move spent, which brings the first member to its cool-down
    // of 2.
    Link({{4, 1}, {4, 2}, {4, 3}});
    skills.Update();
    ASSERT_TRUE(skills.IsReady(0));
    ASSERT_TRUE(skills.Fire(0));
    EXPECT_TRUE(skills.IsAwaitingTarget());
    const int score = field->Score().Score().Value();
    Press(3, 2);
    EXPECT_FALSE(skills.IsAwaitingTarget());
    EXPECT_TRUE(field->IsIdle());
    EXPECT_GT(field->Score().Score().Value(), score);
    // The charge is already spent when the target has been taken, without another Update.
    EXPECT_EQ(skills.Charge(0), 0);
    EXPECT_EQ(field->UI().MovesCount(), moves + 3 - 1) << "the skill costs no move";
}
} // namespace
