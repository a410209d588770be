#pragma once

#include "puzzle/Removal/FieldRemovalPresenter.h"

#include "engine/Tasks/Routine.h"

namespace Tessel
{

// Frees the cats and yarrels a fall brought to the bottom: each time some stand there they
// leave in a Rescue pass (flying to their goal counter), and the fall after it may bring
// down more. Ends when none is at the bottom or the move has run out of passes. Main thread.
class FieldRescuePresenter
{
public:
    FieldRescuePresenter(const FieldView& view, FieldRemovalPresenter& removal)
        : _view(view), _removal(removal)
    {
    }

    Engine::Routine RescuePieces();

private:
    const FieldView& _view;
    FieldRemovalPresenter& _removal;
};

} // namespace Tessel
