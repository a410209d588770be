#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"
#include "puzzle/Suggest/LinkSearchPiece.h"

#include <vector>

namespace Tessel
{

// The longest-chain search of the suggestion. A chain is a list of indices into the piece
// list. Unlike the player's rules, the next piece must be of exactly the last piece's Type
// (no boxes standing for their kind, no specials joining), linkable, not yet in the chain,
// within the distance threshold of the last piece and not behind a wall; and it proposes
// nothing those rules refuse: no chain starts on or grows into a cage, and garages follow
// only garages holding the same kind. Candidates are tried in the order of the piece list.
class FieldLinkCountUtility
{
public:
    static constexpr int DefaultSurveyMaxCount = 1000;

    static std::vector<int> GetNextLinkPiece(const std::vector<int>& pieceStack,
                                             const std::vector<LinkSearchPiece>& pieces,
                                             float pieceDistanceThreshold,
                                             const FieldGimmickBlockLineModel& blockLines);
    // The longest chain extending pieceStack, depth first. Every chain the search reaches
    // (partial ones included) adds one to countUp; the search ends once countUp reaches
    // surveyMaxCount and answers the longest chain found until then (the first one on ties).
    static std::vector<int> GetLargerLinkPieceStack(const std::vector<int>& pieceStack,
                                                    const std::vector<LinkSearchPiece>& pieces,
                                                    int surveyMaxCount, float pieceDistanceThreshold,
                                                    int& countUp,
                                                    const FieldGimmickBlockLineModel& blockLines);
    // The longest chain over every linkable start, each start with its own survey budget.
    // With stopAtLength above 0 the search ends at the first chain that long.
    static std::vector<int> GetMaxLinkPieceStack(const std::vector<LinkSearchPiece>& pieces,
                                                 float pieceDistanceThreshold,
                                                 const FieldGimmickBlockLineModel& blockLines,
                                                 int surveyMaxCount = DefaultSurveyMaxCount,
                                                 int stopAtLength = 0);
};

} // namespace Tessel
