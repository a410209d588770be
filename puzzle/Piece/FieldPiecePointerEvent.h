#pragma once

#include "puzzle/Vector2.h"

#include <memory>

namespace Tessel
{

class IFieldPiecePresenter;

// One pointer event on a piece: the piece and the pointer's position in field units.
struct FieldPiecePointerEvent
{
    std::shared_ptr<IFieldPiecePresenter> Piece;
    Vector2 Position;
};

} // namespace Tessel
