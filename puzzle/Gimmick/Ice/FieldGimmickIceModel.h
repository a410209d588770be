#pragma once

#include "puzzle/Gimmick/LayeredCells.h"

namespace Tessel
{

// The ice under the pieces: layers left per cell (Ice1 one, Ice2 two).
class FieldGimmickIceModel
{
public:
    void SetIce(const FieldLayer& gimmicks);
    int Layers(FieldCell cell) const { return _cells.Layers(cell); }
    // Takes one layer; true when that uncovered the cell.
    bool RemoveIce(FieldCell cell) { return _cells.RemoveLayer(cell); }
    const std::map<FieldCell, int>& Cells() const { return _cells.Cells(); }

private:
    LayeredCells _cells;
};

} // namespace Tessel
