#pragma once

#include "puzzle/Vocabulary/FieldPieceType.h"

namespace Tessel
{

// What a garage holds and how many more pieces of that kind it wants.
struct GaragePieceModel
{
    FieldPieceType ContainPieceType = FieldPieceType::None;
    int Count = 0;
};

} // namespace Tessel
