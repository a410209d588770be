#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Vector2.h"
#include "puzzle/Vocabulary/FieldPieceType.h"

namespace Tessel
{

// What the longest-chain search knows of a piece: a copy, so the search can run on another
// thread while the board changes.
struct LinkSearchPiece
{
    FieldPieceType Type = FieldPieceType::None;
    FieldCell Cell;
    Vector2 Position;
};

} // namespace Tessel
