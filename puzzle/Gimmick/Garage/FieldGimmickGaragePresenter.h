#pragma once

#include "puzzle/Field/FieldLines.h"
#include "puzzle/GaragePiece/GaragePiecePresenter.h"

#include <memory>

namespace Tessel
{

// Garages take in the linked pieces of their kind. One garage serves each link removal:
// the first on the board (lines left to right, rows bottom to top) that holds the removed
// kind and still wants pieces; each piece flying into it counts it down by one.
class FieldGimmickGaragePresenter
{
public:
    static std::shared_ptr<GaragePiecePresenter> SelectGarage(const FieldLines& lines, FieldPieceType kind);
    static void UpdateCount(GaragePiecePresenter& garage) { garage.DecreaseCount(); }
};

} // namespace Tessel
