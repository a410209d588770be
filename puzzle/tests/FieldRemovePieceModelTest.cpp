/*
 * Checks which cells an effect covers, apart from any move. The table cases run special, skill and
 * item patterns on one fixed board and compare the cells as sets. Random picks cannot be listed,
 * so those tests check count, kind and distinctness over many draws. The last ones follow cells
 * onward: into the groups an effect acts on, and into the square a generating skill overwrites.
 */
#include "support/StageFixture.h"

#include "puzzle/Special/FieldOverWritePieceModel.h"
#include "puzzle/Special/FieldRemovePieceModel.h"

#include "engine/Files/Random.h"

#include <algorithm>
#include <variant>

using namespace Tessel;

namespace
{
using Cells = std::vector<FieldCell>;
using Pattern = std::variant<SpecialPieceType, SkillType, ItemSkillType>;

// A 5 x 5 board of Brimo with Kelvo on its left edge; line 4 is one slot shorter.
const char* board =
    R"({"Stage": [[2, 2, 2, 2, 2], [1, 1, 1, 1, 1], [1, 1, 1, 1, 1], [1, 1, 1, 1, 1], [1, 1, 1, 1]]})";

// The type held by the pattern decides which model function runs. The last removed kind matters to
// special patterns alone.
struct PatternCase
{
    const char* name;
    Pattern pattern;
    FieldCell origin;
    Cells cells;
    FieldPieceType lastRemoved = FieldPieceType::Brimo;
};

// Lists the cells of a rectangle that exist on the test board; the whole 5 x 5 square gives 24.
Cells Square(int firstLine, int firstRow, int lines, int rows)
{
    Cells cells;
    for (int line = firstLine; line < firstLine + lines; ++line)
    {
        for (int row = firstRow; row < firstRow + rows; ++row)
        {
            if (line != 4 || row != 4)
            {
                cells.emplace_back(line, row);
            }
        }
    }
    return cells;
}

Cells Column(int line, int count)
{
    return Square(line, 0, 1, count);
}

const PatternCase patternCases[] = {
    {"Line0TakesTheWholeLine", SpecialPieceType::Line0, {2, 2}, Column(2, 5)},
    {"Line90AtTheLeftEdgeTakesTheRowSkippingTheShortLine",
     SpecialPieceType::Line90,
     {0, 4},
     {{0, 4}, {1, 4}, {2, 4}, {3, 4}}},
    {"Line45TakesTheRisingDiagonal", SpecialPieceType::Line45, {1, 0}, {{1, 0}, {2, 1}, {3, 2}, {4, 3}}},
    {"Line135TakesTheFallingDiagonal", SpecialPieceType::Line135, {1, 1}, {{1, 1}, {2, 0}, {0, 2}}},
    {"Cross0InACorner",
     SpecialPieceType::Cross0,
     {0, 0},
     {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}, {0, 3}, {3, 0}, {0, 4}, {4, 0}}},
    {"Cross45InTheMiddle",
     SpecialPieceType::Cross45,
     {2, 2},
     {{2, 2}, {3, 3}, {1, 1}, {3, 1}, {1, 3}, {0, 0}, {4, 0}, {0, 4}}},
    {"Bomb3x3InACornerKeepsFourCells", SpecialPieceType::Bomb3x3, {0, 0}, Square(0, 0, 2, 2)},
    {"Bomb5x5InTheMiddleTakesTheBoard", SpecialPieceType::Bomb5x5, {2, 2}, Square(0, 0, 5, 5)},
    {"RainbowTakesTheLastRemovedKind",
     SpecialPieceType::Rainbow,
     {3, 3},
     Column(0, 5),
     FieldPieceType::Kelvo},
    {"RainbowWithoutARemovedKindTakesNothing",
     SpecialPieceType::RainbowBomb,
     {3, 3},
     {},
     FieldPieceType::None},
    {"RainbowRainbowTakesEverything", SpecialPieceType::RainbowRainbow, {3, 3}, Square(0, 0, 5, 5)},
    {"Vertical3", SkillType::Vertical3, {2, 2}, {{2, 2}, {2, 3}, {2, 1}}},
    {"Vertical5AtTheBottom", SkillType::Vertical5, {2, 0}, {{2, 0}, {2, 1}, {2, 2}}},
    {"Horizontal3", SkillType::Horizontal3, {0, 1}, {{0, 1}, {1, 1}}},
    {"HorizontalAll", SkillType::HorizontalAll, {2, 0}, {{2, 0}, {3, 0}, {1, 0}, {4, 0}, {0, 0}}},
    {"CrossPlus5TakesOneEachWay", SkillType::CrossPlus5, {2, 2}, {{2, 2}, {2, 3}, {2, 1}, {3, 2}, {1, 2}}},
    {"CrossX9TakesTwoEachWay",
     SkillType::CrossX9,
     {2, 2},
     {{2, 2}, {3, 3}, {1, 1}, {3, 1}, {1, 3}, {0, 0}, {4, 0}, {0, 4}}},
    {"RangePiece3x3", SkillType::RangePiece3x3, {4, 3}, {{3, 2}, {3, 3}, {3, 4}, {4, 2}, {4, 3}}},
    {"GeneratePieceHasNoRemovePattern", SkillType::GeneratePiece3, {2, 2}, {}},
    {"BoostItemTakesTheTarget", ItemSkillType::Boost, {1, 1}, {{1, 1}}},
    {"VerticalAllItem", ItemSkillType::VerticalAll, {4, 0}, Column(4, 4)},
    {"SmartphoneTakesTheTargetsKind", ItemSkillType::Smartphone, {0, 3}, Column(0, 5)},
};

class PatternTest : public StageFixture, public ::testing::WithParamInterface<PatternCase>
{
};

TEST_P(PatternTest, CoversItsCellsInsideTheBoard)
{
    Load(board);
    const auto& param = GetParam();
    Cells cells;
    if (auto special = std::get_if<SpecialPieceType>(&param.pattern))
    {
        cells = FieldRemovePieceModel::GetSpecialRemovePiecePattern(*special, field->Lines(), param.origin,
                                                                    param.lastRemoved);
    }
    else if (auto skill = std::get_if<SkillType>(&param.pattern))
    {
        cells = FieldRemovePieceModel::GetSkillRemovePiecePattern(*skill, field->Lines(), param.origin);
    }
    else
    {
        // Only the item type is left at this point, so std::get cannot throw.
        cells = FieldRemovePieceModel::GetItemRemovePiecePattern(std::get<ItemSkillType>(param.pattern),
                                                                 field->Lines(), param.origin);
    }
    auto expected = param.cells;
    // Both lists are sorted, so a different order passes but a duplicate or missing cell fails.
    std::sort(cells.begin(), cells.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cells, expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, PatternTest, ::testing::ValuesIn(patternCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RandomPatternTest : public StageFixture
{
};

TEST_F(RandomPatternTest, RandomPicksIncludeTheTargetAndDrawDistinctQualifyingCells)
{
    Load(board);
    // A fixed seed makes the twenty rounds repeat in each run.
    Engine::Random::InitState(11);
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        auto same = FieldRemovePieceModel::GetSkillRemovePiecePattern(SkillType::RemovePiece3, field->Lines(),
                                                                      {0, 2});
        ASSERT_EQ(same.size(), 3u);
        // The target comes first, ahead of the random picks.
        EXPECT_EQ(same.front(), (FieldCell{0, 2}));
        for (auto [line, row] : same)
        {
            EXPECT_EQ(line, 0) << "only Kelvo, the target's kind";
        }
        auto any = FieldRemovePieceModel::GetSkillRemovePiecePattern(SkillType::RandomPiece8, field->Lines(),
                                                                     {3, 3});
        std::sort(any.begin(), any.end());
        // std::unique finds only neighbouring duplicates, hence the sort; it returns the end when
        // there are none.
        EXPECT_EQ(std::unique(any.begin(), any.end()), any.end());
        EXPECT_EQ(any.size(), 8u);
    }
}

TEST_F(RandomPatternTest, EffectCellsSplitIntoPiecesObstaclesAndBossCells)
{
    Load(R"({"Stage": [[3001, -3, 2011], [-3, -3, 1], [2002, -3, 2001], [-3, -3, 0]]})");
    std::vector<FieldPiecePtr> pieces;
    std::vector<FieldPiecePtr> breakables;
    Cells bossCells;
    auto cells = FieldRemovePieceModel::GetSpecialRemovePiecePattern(
        SpecialPieceType::RainbowRainbow, field->Lines(), {0, 0}, FieldPieceType::None);
    FieldRemovePieceModel::SetPieceStack(pieces, breakables, At(0, 0), bossCells, cells, field->Lines());
    // The effect covers the board, yet only the Brimo counts as a piece and the Corn1 as
    // breakable. The Yarrel, the Cat and the Blank appear in no group.
    EXPECT_EQ(pieces, std::vector<FieldPiecePtr>{At(1, 2)});
    EXPECT_EQ(breakables, std::vector<FieldPiecePtr>{At(0, 2)});
    EXPECT_EQ(bossCells, (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

TEST_F(RandomPatternTest, GeneratingSkillsOverwriteTheNormalPiecesOfTheirSquare)
{
    Load(board);
    // The target is the upper right corner of the 2 x 2 square, not its lower left.
    auto cells = FieldOverWritePieceModel::GetSkillOverWritePiecePattern(SkillType::GeneratePiece2,
                                                                         field->Lines(), {1, 1});
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, Square(0, 0, 2, 2));
}
} // namespace
