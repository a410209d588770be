#include "support/StageFixture.h"

#include "puzzle/Skill/FieldSkillPresenter.h"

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
    EXPECT_EQ(Board(), (std::vector<std::string>{"MMMT", "MBMT", "BBMT"}));
    EXPECT_EQ(field->Score().Score().Value(), 6 * 100);
}

TEST_F(SkillTest, GeneratingMovesAndScoreSkills)
{
    LoadBoard(board, refill);
    FieldSkillPresenter skills(*field);
    ASSERT_TRUE(skills.ActivateSkill({SkillType::GeneratePiece3, 0, 0}));
    Press(1, 1);
    EXPECT_EQ(Board(), (std::vector<std::string>{"BBBT", "BBBT", "BBBT"}));
    ASSERT_TRUE(skills.ActivateSkill({SkillType::AddMove, 5, 0}));
    EXPECT_EQ(field->UI().MovesCount(), 25);
    ASSERT_TRUE(skills.ActivateSkill({SkillType::ScoreUp, 0, 0.5f}));
    EXPECT_EQ(field->Model().Data().GetTotalPower(), 150);
    field->Model().SetIsProcessing(true);
    EXPECT_FALSE(skills.ActivateSkill({SkillType::AddMove, 5, 0}));
}
} // namespace
