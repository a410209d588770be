#pragma once

#include "puzzle/Gimmick/BeltConveyor/FieldBeltConveyorModel.h"

#include "engine/Tasks/Routine.h"

namespace Tessel
{

// Moves the pieces on the belts one cell along at the end of a move. A belt carrying a
// piece that cannot ride (a static or 2 x 2 piece) stays still that move; holes travel
// with the belt.
class FieldBeltConveyorPresenter
{
public:
    void SetBeltConveyors(const FieldLayer& beltConveyors, const FieldLines& lines)
    {
        _model.SetBeltConveyors(beltConveyors, lines);
    }
    bool HasBeltConveyor() const { return !_model.Cycles().empty(); }
    // Answers whether anything moved.
    Engine::Routine MovePieces(const FieldLines& lines, float duration, bool* moved);

    const FieldBeltConveyorModel& Model() const { return _model; }

private:
    FieldBeltConveyorModel _model;
};

} // namespace Tessel
