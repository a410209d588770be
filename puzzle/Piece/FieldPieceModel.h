#pragma once

#include "puzzle/Vocabulary/FieldPieceType.h"

namespace Tessel
{

// The state of one piece: its kind, the score it earned in the last link, and its place
// (valid between moves).
struct FieldPieceModel
{
    FieldPieceType Type = FieldPieceType::None;
    int LinkScore = 0;
    int RowIndex = 0;
    int LineIndex = 0;
};

} // namespace Tessel
