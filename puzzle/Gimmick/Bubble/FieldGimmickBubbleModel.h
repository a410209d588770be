#pragma once

#include "puzzle/Gimmick/LayeredCells.h"

namespace Tessel
{

// The bubbles on the board: layers left per cell (Bubble1 one, Bubble2 two).
class FieldGimmickBubbleModel
{
public:
    void SetBubbles(const FieldLayer& gimmicks);
    int Layers(FieldCell cell) const { return _cells.Layers(cell); }
    // Takes one layer; true when that popped the bubble.
    bool RemoveBubble(FieldCell cell) { return _cells.RemoveLayer(cell); }
    void AddBubble(FieldCell cell) { _cells.Set(cell, 1); }
    bool IsEmpty() const { return _cells.IsEmpty(); }
    const std::map<FieldCell, int>& Cells() const { return _cells.Cells(); }

private:
    LayeredCells _cells;
};

} // namespace Tessel
