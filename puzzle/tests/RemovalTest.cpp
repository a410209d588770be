/*
 * Checks that the number of removal passes in one move is bounded, so that endless chain reactions
 * still let the move finish. The model is tested alone first, by counting passes, and then through
 * a real board whose effects keep finding new bombs.
 */
#include "support/StageFixture.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Removal/FieldRemovalModel.h"

#include "engine/Log/TestLogSink.h"

using namespace Tessel;

namespace
{
class RemovalTest : public StageFixture
{
};

TEST(FieldRemovalModelTest, AMoveRunsAtMostTheCapOfPassesAndSaysSoOnce)
{
    Engine::ScopedTestLog log;
    FieldRemovalModel model;
    model.StartMove();
    for (int pass = 0; pass < FieldRemovalModel::MaxPassesPerMove; ++pass)
    {
        ASSERT_TRUE(model.BeginPass());
    }
    EXPECT_FALSE(model.BeginPass());
    // A second refusal neither raises the pass count nor logs another warning.
    EXPECT_FALSE(model.BeginPass());
    EXPECT_TRUE(model.IsCapReached());
    EXPECT_EQ(model.PassCount(), FieldRemovalModel::MaxPassesPerMove);
    EXPECT_EQ(log->Messages(Engine::LogType::Warning),
              std::vector<std::string>{
                  "a move reached 200 removal passes; its remaining chain reactions are dropped"});
    // Starting a move resets both the count and the cap, so one runaway move does not restrict the
    // next.
    model.StartMove();
    EXPECT_TRUE(model.BeginPass());
    EXPECT_FALSE(model.IsCapReached());
}

TEST_F(RemovalTest, ChainReactionsThatNeverEndStopAtTheCapAndTheMoveEnds)
{
    // Lines that refill with bombs only: every bomb an effect reaches drops in a new bomb,
    // which the next effect reaches.
    LoadBoard({"***", "***", "***"}, R"("Mission": {"Sorra": 1}, "CreateLine": [0, 1, 2])");
    for (const auto& line : field->Lines())
    {
        // With nothing but bombs dropping in, no Sorra can appear, so the goal stays open and the
        // result stays Playing.
        line->SetCreatePieceTypeList({FieldPieceType::Bomb});
    }
    Link({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(field->IsIdle());
    EXPECT_EQ(field->Result(), StageResult::Playing);
    EXPECT_EQ(field->UI().MovesCount(), 19);
    EXPECT_EQ(log->Messages(Engine::LogType::Warning),
              std::vector<std::string>{
                  "a move reached 200 removal passes; its remaining chain reactions are dropped"});
}
} // namespace
