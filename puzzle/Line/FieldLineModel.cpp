/*
 * Answers questions about one column without changing it: which pieces drop, whether the generator
 * slot is waiting, where a new piece lands and whether a hole can be filled from above. Static
 * pieces and closed bottom edges are what interrupt a fall, so the slot searches combine both.
 * FieldLinePresenter bases its falling phases on these answers.
 */
#include "puzzle/Line/FieldLineModel.h"

#include "puzzle/Piece/ILargePiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

bool FallsStraight(const IFieldPiecePresenter& piece)
{
    auto type = piece.Type();
    if (TesselInGameUtility::IsStaticPiece(type))
    {
        return false;
    }
    if (!TesselInGameUtility::IsLargePiece(type))
    {
        return true;
    }
    // A 2 x 2 piece written in the top row of its line claimed no cells: it is one cell big.
    auto large = dynamic_cast<const ILargePiecePresenter*>(&piece);
    return large && large->CellPieces().empty();
}

int FieldLineModel::SlotOf(const IFieldPiecePresenter* piece) const
{
    for (int row = 0; row < Count(); ++row)
    {
        if (Pieces[row].get() == piece)
        {
            return row;
        }
    }
    return -1;
}

bool FieldLineModel::CanFall() const
{
    return FallIndex > 0 && FallIndex < Count() && !Pieces[FallIndex];
}

int FieldLineModel::FindCreateSlot(const FieldGimmickBlockLineModel& walls) const
{
    int stop = 0;
    for (int row = Count() - 2; row >= 0; --row)
    {
        const auto& piece = Pieces[row];
        const auto& above = Pieces[row + 1];
        bool isStatic = piece && TesselInGameUtility::IsStaticPiece(piece->Type());
        bool aboveStatic = above && TesselInGameUtility::IsStaticPiece(above->Type());
        // With 9 slots, a static piece in 4 and slot 5 empty, the scan stops at 4 and the search
        // below returns 5; static pieces in 7 and 8 together do not stop it at 7.
        if ((isStatic && !aboveStatic) || !walls.CanFallBottom(Index, row))
        {
            stop = row;
            break;
        }
    }
    for (int row = stop; row < Count(); ++row)
    {
        if (!Pieces[row])
        {
            return row;
        }
    }
    return -1;
}

bool FieldLineModel::IsReachableFromAbove(int row, const FieldGimmickBlockLineModel& walls) const
{
    if (row == FallIndex && FallIndex > 0)
    {
        return true;
    }
    for (int above = row + 1; above < Count(); ++above)
    {
        if (!walls.CanFallBottom(Index, above))
        {
            return false;
        }
        const auto& piece = Pieces[above];
        if (piece)
        {
            // The nearest piece decides: one that cannot drop straight shields the hole, whatever
            // lies higher.
            return FallsStraight(*piece);
        }
        // Checked after the piece, so only an empty generator slot counts by itself.
        if (above == FallIndex && FallIndex > 0)
        {
            return true;
        }
    }
    return false;
}

int FieldLineModel::LowestOccupiedSlot() const
{
    for (int row = 0; row < Count(); ++row)
    {
        if (Pieces[row] && Pieces[row]->Type() != FieldPieceType::Blank)
        {
            return row;
        }
    }
    return -1;
}

} // namespace Tessel
