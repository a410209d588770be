#pragma once

#include "puzzle/Vector2.h"

#include <memory>

namespace Tessel
{

class IFieldPiecePresenter;

// Receives the pointer events of the pieces: the line wires each piece it holds to the
// field. Each event carries the piece and the pointer's position in field units.
class IFieldPiecePointerHandler
{
public:
    virtual ~IFieldPiecePointerHandler() = default;
    virtual void OnPiecePointerEnter(const std::shared_ptr<IFieldPiecePresenter>& piece,
                                     Vector2 position) = 0;
    virtual void OnPiecePointerExit(const std::shared_ptr<IFieldPiecePresenter>& piece, Vector2 position) = 0;
    virtual void OnPiecePointerDown(const std::shared_ptr<IFieldPiecePresenter>& piece, Vector2 position) = 0;
    virtual void OnPieceDrag(const std::shared_ptr<IFieldPiecePresenter>& piece, Vector2 position) = 0;
    virtual void OnPiecePointerUp(const std::shared_ptr<IFieldPiecePresenter>& piece, Vector2 position) = 0;
};

} // namespace Tessel
