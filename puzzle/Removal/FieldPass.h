#pragma once

#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/Vocabulary/RemovePieceType.h"

#include <vector>

namespace Tessel
{

// One removal pass: the pieces to take off the board, the obstacles to hit, whether the
// last piece's announced special is created, and why the pieces leave.
struct FieldPass
{
    std::vector<FieldPiecePtr> Pieces;
    std::vector<FieldPiecePtr> Breakables;
    bool IsGenerateSpecialPiece = false;
    RemovePieceType Type = RemovePieceType::Link;
};

} // namespace Tessel
