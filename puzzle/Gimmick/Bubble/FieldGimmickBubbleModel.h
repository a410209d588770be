#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Stage/FieldLayer.h"

#include <map>

namespace Tessel
{

// The bubbles on the board: layers left per cell (Bubble1 one, Bubble2 two).
class FieldGimmickBubbleModel
{
public:
    void SetBubbles(const FieldLayer& gimmicks);
    int Layers(FieldCell cell) const;
    // Takes one layer; true when that popped the bubble.
    bool RemoveBubble(FieldCell cell);
    void AddBubble(FieldCell cell) { _layers[cell] = 1; }
    bool IsEmpty() const { return _layers.empty(); }
    const std::map<FieldCell, int>& Cells() const { return _layers; }

private:
    std::map<FieldCell, int> _layers;
};

} // namespace Tessel
