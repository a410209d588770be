/*
 * Turns created or triggered specials into effects queued in the model, or into new pieces on the
 * board. Creation goes through AddSpecialPiece, which queues line effects directly but inserts
 * bombs and rainbows as pieces. Those fire later, when EnqueueSpecialPiece finds them on their
 * cell and queues them once per move.
 */
#include "puzzle/Special/FieldSpecialPresenter.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

void FieldSpecialPresenter::AddSpecialPiece(SpecialPieceType type, FieldCell cell,
                                            std::function<void()> onCompleted)
{
    // Counted first, so the tally includes types for which nothing is placed below.
    _model.CountCreated(type);
    auto [line, row] = cell;
    if (TesselInGameUtility::IsSpecialLinePiece(type))
    {
        AddEffectPiece(type, cell);
    }
    else if ((type == SpecialPieceType::Bomb3x3 || type == SpecialPieceType::Rainbow) && _lines &&
             line >= 0 && line < static_cast<int>(_lines->size()))
    {
        auto kind = type == SpecialPieceType::Bomb3x3 ? FieldPieceType::Bomb : FieldPieceType::Rainbow;
        (*_lines)[line]->InsertPiece(kind, row, std::move(onCompleted));
        // InsertPiece has taken over the callback, so returning here keeps it from being run below
        // as well. In the other cases it runs at once.
        return;
    }
    if (onCompleted)
    {
        onCompleted();
    }
}

void FieldSpecialPresenter::AddEffectPiece(SpecialPieceType type, FieldCell cell)
{
    // The last field stays empty because no board piece stands behind this effect;
    // EnqueueSpecialPiece fills it.
    _model.AddEffect({type, cell, RainbowEffectType::Normal, {}});
}

void FieldSpecialPresenter::AddBombEffectPiece(SpecialPieceType type, FieldCell cell)
{
    _model.AddEffect({type, cell, RainbowEffectType::Normal, {}});
}

void FieldSpecialPresenter::AddRainbowEffectPiece(SpecialPieceType type, FieldCell cell)
{
    auto effect = type == SpecialPieceType::RainbowBomb ? RainbowEffectType::Bomb : RainbowEffectType::Normal;
    _model.AddEffect({type, cell, effect, {}});
}

void FieldSpecialPresenter::EnqueueSpecialPiece(FieldCell cell)
{
    auto type = GetSpecialPieceType(cell);
    auto piece = PieceAt(*_lines, cell.first, cell.second);
    // Ordinary pieces have no special type and drop out here. The queued check stops a piece
    // reached by several effects from firing again.
    if (type == SpecialPieceType::None || _model.IsQueued(piece.get()))
    {
        return;
    }
    _model.MarkQueued(piece.get());
    auto rainbow = RainbowEffectType::Normal;
    _model.AddEffect({type, cell, rainbow, piece});
}

void FieldSpecialPresenter::ActivateAllSpecialPieces()
{
    if (!_lines)
    {
        return;
    }
    // Visits every piece and relies on EnqueueSpecialPiece to pass over ordinary and already
    // queued ones.
    ForEachPiece(*_lines, [this](FieldCell cell, const FieldPiecePtr&) { EnqueueSpecialPiece(cell); });
}

bool FieldSpecialPresenter::HasSpecialPiece(FieldCell cell) const
{
    return GetSpecialPieceType(cell) != SpecialPieceType::None;
}

SpecialPieceType FieldSpecialPresenter::GetSpecialPieceType(FieldCell cell) const
{
    if (!_lines)
    {
        return SpecialPieceType::None;
    }
    auto piece = PieceAt(*_lines, cell.first, cell.second);
    // The type follows from the piece now on the cell, so an empty cell gives None.
    return piece ? TesselInGameUtility::GetSingleSpecialPieceType(piece->Type()) : SpecialPieceType::None;
}

} // namespace Tessel
