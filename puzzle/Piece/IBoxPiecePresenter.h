#pragma once

#include "puzzle/Piece/IFieldPiecePresenter.h"

namespace Tessel
{

// A box (Cage, Garage) holding a normal piece; chains treat it as the kind it holds.
class IBoxPiecePresenter
{
public:
    virtual ~IBoxPiecePresenter() = default;
    virtual FieldPieceType ContainPieceType() const = 0;
    // The pieces still wanted by a garage; 0 for a cage.
    virtual int Count() const = 0;
};

// The kind a piece links as: a box counts as the kind it holds.
inline FieldPieceType GetLinkPieceType(const IFieldPiecePresenter& piece)
{
    auto type = piece.Type();
    if (type != FieldPieceType::Cage && type != FieldPieceType::Garage)
    {
        return type;
    }
    auto box = dynamic_cast<const IBoxPiecePresenter*>(&piece);
    return box ? box->ContainPieceType() : type;
}

} // namespace Tessel
