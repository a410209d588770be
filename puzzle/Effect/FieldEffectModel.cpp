/*
 * Turns a set of board cells into the lists a removal pass works from. The removal model sorts the
 * cells into pieces, obstacles and boss cells; the effect's own source is then added and the other
 * specials are picked out with their positions. Nothing is kept between calls, so a result holds
 * only for the board as it was passed in.
 */
#include "puzzle/Effect/FieldEffectModel.h"

#include "puzzle/Special/FieldRemovePieceModel.h"
#include "puzzle/TesselInGameUtility.h"

#include <algorithm>

namespace Tessel
{

FieldEffectStacks FieldEffectModel::SetPieceStack(const std::vector<FieldCell>& cells,
                                                  const FieldLines& lines, const FieldPiecePtr& bossPiece,
                                                  const FieldPiecePtr& source)
{
    FieldEffectStacks stacks;
    FieldRemovePieceModel::SetPieceStack(stacks.Pieces, stacks.Breakables, bossPiece, stacks.BossCells, cells,
                                         lines);
    // The source may lie outside its own cells or have left the board already. It is added only if
    // it still stands and is not yet listed, so it is not scored twice.
    if (source && FindPiece(lines, source.get()) &&
        std::find(stacks.Pieces.begin(), stacks.Pieces.end(), source) == stacks.Pieces.end())
    {
        stacks.Pieces.push_back(source);
    }
    for (const auto& piece : stacks.Pieces)
    {
        // Without the source check a firing special would report itself as reached and be queued
        // again.
        if (TesselInGameUtility::IsSpecialPiece(piece->Type()) && piece != source)
        {
            if (auto cell = FindPiece(lines, piece.get()))
            {
                stacks.ReachedSpecials.push_back(*cell);
            }
        }
    }
    return stacks;
}

std::vector<FieldCell> FieldEffectModel::GetCells(const SpecialEffect& effect, const FieldLines& lines,
                                                  FieldPieceType lastRemovePieceType)
{
    return FieldRemovePieceModel::GetSpecialRemovePiecePattern(effect.Type, lines, effect.Cell,
                                                               lastRemovePieceType);
}

bool FieldEffectModel::IsRainbowEffect(SpecialPieceType type)
{
    return type == SpecialPieceType::Rainbow || type == SpecialPieceType::RainbowBomb ||
           type == SpecialPieceType::RainbowRainbow;
}

} // namespace Tessel
