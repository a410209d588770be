#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Stage/FieldLayer.h"

#include <map>

namespace Tessel
{

// The ice under the pieces: layers left per cell (Ice1 one, Ice2 two).
class FieldGimmickIceModel
{
public:
    void SetIce(const FieldLayer& gimmicks);
    int Layers(FieldCell cell) const;
    // Takes one layer; true when that uncovered the cell.
    bool RemoveIce(FieldCell cell);
    const std::map<FieldCell, int>& Cells() const { return _layers; }

private:
    std::map<FieldCell, int> _layers;
};

} // namespace Tessel
