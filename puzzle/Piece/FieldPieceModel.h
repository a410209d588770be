#pragma once

#include "puzzle/Vocabulary/FieldPieceType.h"

#include "engine/Streams/BehaviorSubject.h"

namespace Tessel
{

// The state of one piece: its kind, the score it earned in the last link, and its place
// (valid between moves). The kind is held in a stream, so the view re-skins itself when it
// changes.
struct FieldPieceModel
{
    Engine::BehaviorSubject<FieldPieceType> Type{FieldPieceType::None};
    int LinkScore = 0;
    int RowIndex = 0;
    int LineIndex = 0;
};

} // namespace Tessel
