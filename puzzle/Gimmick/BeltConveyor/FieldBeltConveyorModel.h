#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Stage/FieldLayer.h"

#include <vector>

namespace Tessel
{

// The belt conveyors of a stage as the cycles their pieces travel. Each conveyor cell
// carries its piece one cell in its direction; the last cell of an open belt (pointing off
// the belts) hands its piece to the belt's first cell, so every belt is a loop. Belts that
// do not form paths or loops (two cells feeding one) are logged and never move.
class FieldBeltConveyorModel
{
public:
    static FieldCell Step(FieldCell cell, int direction);

    void SetBeltConveyors(const FieldLayer& beltConveyors, const FieldLines& lines);
    // Each cycle in travel order: the piece on cycle[i] goes to cycle[i + 1], the last one to cycle[0].
    const std::vector<std::vector<FieldCell>>& Cycles() const { return _cycles; }

private:
    std::vector<std::vector<FieldCell>> _cycles;
};

} // namespace Tessel
