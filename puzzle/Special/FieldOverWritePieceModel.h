#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Vocabulary/SkillType.h"

#include <vector>

namespace Tessel
{

// The cells a generating skill turns into the target's kind: GeneratePiece2, 3 and 5 take
// the square of that side around the target (as the bomb square is laid out); only normal
// pieces change.
class FieldOverWritePieceModel
{
public:
    static std::vector<FieldCell> GetSkillOverWritePiecePattern(SkillType type, const FieldLines& lines,
                                                                FieldCell origin);
    static void SetSpecificFieldPieceSquareOverWrite(std::vector<FieldCell>& cells, const FieldLines& lines,
                                                     FieldCell origin, int length);
    // The normal pieces of the cells.
    static void SetPieceStack(std::vector<FieldPiecePtr>& pieceStack, const std::vector<FieldCell>& cells,
                              const FieldLines& lines);
};

} // namespace Tessel
