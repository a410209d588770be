#pragma once

#include "puzzle/Field/FieldLines.h"

#include <vector>

namespace Tessel
{

// Which cats and yarrels are freed: those standing in the lowest occupied slot of every
// line they cover.
class FieldRescueModel
{
public:
    static std::vector<FieldPiecePtr> FindRescuedPieces(const FieldLines& lines);
};

} // namespace Tessel
