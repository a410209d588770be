#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"

#include <vector>

namespace Tessel
{

// Plays a chain as a finger would, through the pieces' pointer events: pointer-down on the
// piece of the first cell, pointer-enter on the pieces of the others in order (each at its
// own position) and pointer-up on the last cell's piece (or, when that slot is empty, on
// the pressed piece, which is where the pointer-up goes). Empty slots receive nothing.
// Throws PuzzleException for a cell outside the board.
class LinkInputDriver
{
public:
    static void Link(const FieldLines& lines, const std::vector<FieldCell>& cells);
};

} // namespace Tessel
