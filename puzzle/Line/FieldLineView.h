#pragma once

#include "puzzle/InGameParameter.h"
#include "puzzle/Vector2.h"

namespace Tessel
{

// Where a line stands and where its slots are: slot k of m stands 78 × (k − m / 2) above
// the line's origin. It also shows the generator marker.
class FieldLineView
{
public:
    void SetX(float x) { _x = x; }
    float X() const { return _x; }
    Vector2 SlotPosition(int slot, int slotCount) const
    {
        return {_x, InGameParameter::CellHeight *
                        (static_cast<float>(slot) - static_cast<float>(slotCount) * 0.5f)};
    }
    void SetBottomArrow(int slot) { _bottomArrowSlot = slot; }
    // The slot showing the generator marker, -1 when none.
    int BottomArrowSlot() const { return _bottomArrowSlot; }

private:
    float _x = 0;
    int _bottomArrowSlot = -1;
};

} // namespace Tessel
