#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Vocabulary/ItemSkillType.h"
#include "puzzle/Vocabulary/SkillType.h"
#include "puzzle/Vocabulary/SpecialPieceType.h"

#include <vector>

namespace Tessel
{

// The cells an effect, a skill or an item clears, from an origin cell, and the split of
// those cells into pieces to remove, obstacles to hit and boss cells to damage. Cells
// outside the board (or above a shorter line's top) are skipped.
//
// Line patterns take a piece limit n: 0 walks to the board's edges; otherwise the walk
// takes (n − 1) / d steps in each of its d directions (Vertical3: one up, one down;
// CrossPlus5: one in each of four directions). Cells come origin first, then step by step
// outward, direction by direction. Random picks always include the origin and draw the
// rest uniformly (engine generator) among the qualifying pieces.
class FieldRemovePieceModel
{
public:
    static std::vector<FieldCell> GetSpecialRemovePiecePattern(SpecialPieceType type, const FieldLines& lines,
                                                               FieldCell origin,
                                                               FieldPieceType lastRemovePieceType);
    static std::vector<FieldCell> GetSkillRemovePiecePattern(SkillType type, const FieldLines& lines,
                                                             FieldCell origin);
    static std::vector<FieldCell> GetItemRemovePiecePattern(ItemSkillType type, const FieldLines& lines,
                                                            FieldCell origin);

    static void SetVerticalRemove(std::vector<FieldCell>& cells, const FieldLines& lines, FieldCell origin,
                                  int limit);
    static void SetHorizontalRemove(std::vector<FieldCell>& cells, const FieldLines& lines, FieldCell origin,
                                    int limit);
    static void SetPlusGradientRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                      FieldCell origin, int limit);
    static void SetMinusGradientRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                       FieldCell origin, int limit);
    static void SetCrossPlusRemove(std::vector<FieldCell>& cells, const FieldLines& lines, FieldCell origin,
                                   int limit);
    static void SetCrossXRemove(std::vector<FieldCell>& cells, const FieldLines& lines, FieldCell origin,
                                int limit);
    static void SetSquareRemove(std::vector<FieldCell>& cells, const FieldLines& lines, FieldCell origin,
                                int length);
    // Every piece of exactly this kind; nothing for None.
    static void SetSpecificFieldPieceRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                            FieldPieceType type);
    static void SetAllFieldPieceRemove(std::vector<FieldCell>& cells, const FieldLines& lines);
    // The origin and count − 1 more pieces that effects can remove.
    static void SetRandomFieldPieceRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                          FieldCell origin, int count);
    // The origin and count − 1 more pieces of the origin's kind.
    static void SetRandomSpecificFieldPieceRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                                  FieldCell origin, int count);
    // The origin, then steps outward in each direction (line delta, row delta).
    static void SetLoopRemove(std::vector<FieldCell>& cells, const FieldLines& lines, FieldCell origin,
                              const std::vector<FieldCell>& directions, int limit);

    // Splits cells: removable pieces, breakable obstacles, and cells of the boss (its piece
    // or its Cell pieces). Blank, Cat, Yarrel and a Yarrel's cells stay out of it.
    static void SetPieceStack(std::vector<FieldPiecePtr>& pieceStack,
                              std::vector<FieldPiecePtr>& breakableStack, const FieldPiecePtr& bossPiece,
                              std::vector<FieldCell>& bossStack,
                              const std::vector<FieldCell>& removePieceTuples, const FieldLines& lines);

    static bool IsInside(const FieldLines& lines, FieldCell cell);
};

} // namespace Tessel
