#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLinePresenter.h"
#include "puzzle/Piece/IFieldPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"

#include <array>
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

// What the kind rule needs to know of a chain, kept up to date piece by piece.
struct ChainKinds
{
    // The type of the last piece.
    FieldPieceType Top = FieldPieceType::None;
    // The first normal piece and the held kind of the first box, seen from the top.
    FieldPieceType LastNormal = FieldPieceType::None;
    FieldPieceType LastBoxHeld = FieldPieceType::None;
    // How many pieces of each normal kind (by type) the chain holds.
    std::array<int, static_cast<int>(FieldPieceType::NormalMax)> NormalCounts{};

    // The chain with one more piece on top: its type and the kind it links as.
    void Push(FieldPieceType type, FieldPieceType linkType);
    static ChainKinds Of(const std::vector<FieldPiecePtr>& pieceStack);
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
    // A chain is removed when it has the threshold's length, or one less with a special in
    // it, or is one special piece alone (a tap fires it).
    static bool IsAccepted(const std::vector<FieldPiecePtr>& pieceStack,
                           int removePieceThreshold = DefaultRemovePieceThreshold);
    // The same rule by the chain's length and the specials in it.
    static bool IsAccepted(int length, int specials, int removePieceThreshold = DefaultRemovePieceThreshold);
    // The kind rule for a piece entered as `kind` (a box as the kind it holds) after the
    // chain. Specials join any chain. A normal kind after a box must be the held kind of
    // the first box from the top; after a normal piece it must be the kind of some normal
    // piece of the chain; after a special it must be the first normal kind from the top,
    // any when the chain holds none.
    static bool FitsKind(const ChainKinds& chain, FieldPieceType kind);
    // Whether the piece could join a chain that starts with a normal kind (else it is dimmed).
    static bool CanJoinChainOf(FieldPieceType firstKind, const IFieldPiecePresenter& piece);
};

} // namespace Tessel
