#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/Vector2.h"
#include "puzzle/Vocabulary/FieldPieceType.h"

namespace Tessel
{

// What the chain searches know of a piece: a copy, so a search can run on another thread
// while the board changes.
struct LinkSearchPiece
{
    FieldPieceType Type = FieldPieceType::None;
    FieldCell Cell;
    Vector2 Position;
    // The kind a box holds; None for other pieces.
    FieldPieceType ContainType = FieldPieceType::None;

    static LinkSearchPiece Of(const IFieldPiecePresenter& piece, FieldCell cell, Vector2 position)
    {
        auto type = piece.Type();
        bool isBox = type == FieldPieceType::Cage || type == FieldPieceType::Garage;
        return {type, cell, position, isBox ? GetLinkPieceType(piece) : FieldPieceType::None};
    }
    bool IsBox() const { return Type == FieldPieceType::Cage || Type == FieldPieceType::Garage; }
    // The kind the player's rules see: a box counts as the kind it holds.
    FieldPieceType LinkType() const { return IsBox() ? ContainType : Type; }
};

} // namespace Tessel
