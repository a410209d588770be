#pragma once

#include "puzzle/Field/FieldLines.h"
#include "puzzle/Gimmick/Bubble/FieldGimmickBubbleModel.h"

namespace Tessel
{

// Bubbles: a removal on a bubble's cell takes one of its layers, and a popped bubble counts
// for the Bubble goal at once. On their own turn bubbles spread: when no bubble popped
// during the move, one new single-layer bubble appears on the first cell (lines left to
// right, rows bottom to top) that holds a normal piece, has no bubble and touches a bubble
// orthogonally.
class FieldGimmickBubblePresenter
{
public:
    void SetBubbles(const FieldLayer& gimmicks) { _model.SetBubbles(gimmicks); }
    // True when a layer was taken; popped tells whether the bubble is gone.
    bool RemoveBubble(FieldCell cell, bool& popped);
    void ActivateBubble(const FieldLines& lines);

    const FieldGimmickBubbleModel& Model() const { return _model; }

private:
    FieldGimmickBubbleModel _model;
    bool _poppedThisMove = false;
};

} // namespace Tessel
