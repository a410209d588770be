#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"

#include <vector>

namespace Tessel
{

// One line (column) of the board: its slots from the bottom (index 0) to the top, each
// holding a piece or nothing (a hole), and its generator slot. The rules here only read
// the slots; moving pieces is the presenter's work.
struct FieldLineModel
{
    int Index = 0;
    std::vector<FieldPiecePtr> Pieces;
    // The slot new pieces enter through; -1 when the line generates nothing.
    int FallIndex = -1;
    std::vector<FieldPieceType> CreatePieceTypeList;
    // Set when a falling phase of the current cycle moved something in this line.
    bool IsChanged = false;

    int Count() const { return static_cast<int>(Pieces.size()); }
    FieldPiecePtr PieceAt(int row) const { return row >= 0 && row < Count() ? Pieces[row] : nullptr; }
    int SlotOf(const IFieldPiecePresenter* piece) const;

    // The line needs a new piece: its generator slot (other than 0) is empty.
    bool CanFall() const;
    // Where a new piece goes: scanning from the second-highest slot down, the scan stops at
    // the first static piece whose upper slot is empty or not static, or at the first slot a
    // wall keeps a piece in; the piece takes the lowest empty slot at or above that stop
    // (slot 0 when nothing stopped the scan). -1 when no such slot is empty.
    int FindCreateSlot(const FieldGimmickBlockLineModel& walls) const;
    // Whether a piece can still come down to the hole from above: falling through empty
    // slots and open bottom edges, it meets a piece that falls straight, or the generator
    // slot.
    bool IsReachableFromAbove(int row, const FieldGimmickBlockLineModel& walls) const;
    // The lowest slot holding a piece other than Blank; -1 when there is none.
    int LowestOccupiedSlot() const;
};

// Whether a piece falls straight down on its own (2 x 2 pieces fall as a block).
bool FallsStraight(const IFieldPiecePresenter& piece);

} // namespace Tessel
