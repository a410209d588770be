#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/Vocabulary/RainbowEffectType.h"
#include "puzzle/Vocabulary/SpecialPieceType.h"

namespace Tessel
{

// One effect waiting to fire: what it clears and from which cell.
struct SpecialEffect
{
    SpecialPieceType Type = SpecialPieceType::None;
    FieldCell Cell;
    RainbowEffectType RainbowEffect = RainbowEffectType::Normal;
    // The special piece that fires, when it still stands on the board (it leaves with its effect).
    std::weak_ptr<IFieldPiecePresenter> Source;
};

} // namespace Tessel
