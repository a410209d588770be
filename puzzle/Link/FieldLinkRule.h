#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLinePresenter.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"

#include <vector>

namespace Tessel
{

// What entering a piece does to the chain being drawn.
enum class LinkStep
{
    Refuse,
    // The piece is the one below the last: the last piece leaves the chain.
    Backtrack,
    Add,
};

// The player's chain rules. A box counts as the kind it holds. The chain is given in
// drawing order (its top is the last piece).
class FieldLinkRule
{
public:
    static constexpr int DefaultRemovePieceThreshold = 3;
    // Squared field units: the eight surrounding cells (6084 straight, 12168 diagonal), no farther.
    static constexpr float DefaultPieceDistanceThreshold = 12800.0f;

    // A chain starts on a linkable piece other than a cage.
    static bool CanStartLink(const IFieldPiecePresenter& piece);
    // Entering a piece: its kind must be linkable and fit the chain's kind (specials join
    // any chain; after a special the next normal kind must be the chain's first normal kind
    // seen from the top), it must be near the last piece and no wall may stand between them.
    // The piece below the last one backtracks; a cage ends the chain; a piece already in the
    // chain is refused.
    static LinkStep GetLinkStep(const std::vector<FieldPiecePtr>& pieceStack, const FieldPiecePtr& piece,
                                float pieceDistanceThreshold,
                                const FieldGimmickBlockLinePresenter& blockLines);
    // A chain is removed when it has the threshold's length, or one less with a special in it.
    static bool IsAccepted(const std::vector<FieldPiecePtr>& pieceStack,
                           int removePieceThreshold = DefaultRemovePieceThreshold);
    // The kind rule for a piece entered as `kind` (a box as the kind it holds) after a chain
    // of `length` pieces; at(i) answers the (Type, kind it links as) of the i-th piece from
    // the top. Specials join any chain. A normal kind after a box must be the held kind of
    // the first box from the top; after a normal piece it must be the kind of some normal
    // piece of the chain; after a special it must be the first normal kind from the top,
    // any when the chain holds none.
    template <typename At> static bool FitsKind(int length, FieldPieceType kind, At at);
    // Whether the piece could join a chain that starts with a normal kind (else it is dimmed).
    static bool CanJoinChainOf(FieldPieceType firstKind, const IFieldPiecePresenter& piece);
};

template <typename At> bool FieldLinkRule::FitsKind(int length, FieldPieceType kind, At at)
{
    if (TesselInGameUtility::IsSpecialPiece(kind))
    {
        return true;
    }
    if (!TesselInGameUtility::IsNormalPiece(kind) || length == 0)
    {
        return false;
    }
    auto top = at(0).first;
    if (TesselInGameUtility::IsBoxPiece(top))
    {
        for (int i = 0; i < length; ++i)
        {
            auto [type, linkType] = at(i);
            if (TesselInGameUtility::IsBoxPiece(type))
            {
                return linkType == kind;
            }
        }
        return false;
    }
    bool isNormalTop = TesselInGameUtility::IsNormalPiece(top);
    if (!isNormalTop && !TesselInGameUtility::IsSpecialPiece(top))
    {
        return false;
    }
    for (int i = 0; i < length; ++i)
    {
        auto type = at(i).first;
        if (!TesselInGameUtility::IsNormalPiece(type))
        {
            continue;
        }
        if (type == kind)
        {
            return true;
        }
        if (!isNormalTop)
        {
            // After a special only the first normal kind from the top counts.
            return false;
        }
    }
    return !isNormalTop;
}

} // namespace Tessel
