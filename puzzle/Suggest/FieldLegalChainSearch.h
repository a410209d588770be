#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"
#include "puzzle/Suggest/LinkSearchPiece.h"

#include <functional>
#include <vector>

namespace Tessel
{

// The chains a player can link and release on a board, by the player's rules
// (FieldLinkRule): a chain starts on a linkable piece other than a cage, every step goes to
// a piece near enough and not behind a wall whose kind fits the chain (boxes as the kind
// they hold, specials joining any chain), a cage ends it, and it is accepted at the
// threshold's length, one less with a special in it, or as one special alone (a tap). A
// chain is a list of indices into the piece list. The walk is depth first from every start in the order of the piece list,
// with at most maxStepsPerStart steps from each start, so it is bounded on any board.
class FieldLegalChainSearch
{
public:
    static constexpr int DefaultRemovePieceThreshold = 3;

    // Answers false to end the walk.
    using Visitor = std::function<bool(const std::vector<int>& chain)>;

    static void ForEachAcceptedChain(const std::vector<LinkSearchPiece>& pieces, float pieceDistanceThreshold,
                                     const FieldGimmickBlockLineModel& blockLines, int maxStepsPerStart,
                                     const Visitor& visit);
    // Whether the board holds a chain the player can release.
    static bool HasAcceptedChain(const std::vector<LinkSearchPiece>& pieces, float pieceDistanceThreshold,
                                 const FieldGimmickBlockLineModel& blockLines);
};

} // namespace Tessel
