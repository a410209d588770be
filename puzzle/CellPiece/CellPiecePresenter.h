#pragma once

#include "puzzle/Piece/FieldPiecePresenter.h"

#include <memory>

namespace Tessel
{

// A placeholder holding one of the three other cells of a 2 x 2 piece; it belongs to that
// piece, which moves it along and answers for it (a boss takes damage through its cells).
class CellPiecePresenter : public FieldPiecePresenter
{
public:
    CellPiecePresenter(FieldTimeline& timeline, const FieldAnimationLengths& lengths)
        : FieldPiecePresenter(FieldPieceType::Cell, timeline, lengths)
    {
    }

    FieldPiecePtr Owner() const { return _owner.lock(); }
    void SetOwner(const FieldPiecePtr& owner) { _owner = owner; }

private:
    std::weak_ptr<IFieldPiecePresenter> _owner;
};

} // namespace Tessel
