#pragma once

#include "puzzle/Field/FieldLines.h"
#include "puzzle/Special/SpecialEffect.h"

#include <vector>

namespace Tessel
{

// What an effect, a skill or an item does to the cells it covers: the pieces it removes,
// the obstacles it hits, the boss cells it damages, and the special pieces it reaches
// (they fire later in the move).
struct FieldEffectStacks
{
    std::vector<FieldPiecePtr> Pieces;
    std::vector<FieldPiecePtr> Breakables;
    std::vector<FieldCell> BossCells;
    std::vector<FieldCell> ReachedSpecials;
};

class FieldEffectModel
{
public:
    // The stacks of the cells. A source piece still on the board leaves with its own effect
    // and is never reached by it.
    static FieldEffectStacks SetPieceStack(const std::vector<FieldCell>& cells, const FieldLines& lines,
                                           const FieldPiecePtr& bossPiece,
                                           const FieldPiecePtr& source = nullptr);
    // The cells the effect covers now.
    static std::vector<FieldCell> GetCells(const SpecialEffect& effect, const FieldLines& lines,
                                           FieldPieceType lastRemovePieceType);
    static bool IsRainbowEffect(SpecialPieceType type);
};

} // namespace Tessel
