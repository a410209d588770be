#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"
#include "puzzle/Suggest/LinkSearchPiece.h"

#include <functional>
#include <vector>

namespace Tessel::detail
{

// Which piece may follow which in a chain, computed once per search: for each piece the
// pieces within the distance threshold of it, not behind a wall, that the rule lets
// follow, in the order of the piece list. Pieces are bucketed on a grid as wide as the
// link distance, so only the pieces of the nine buckets around a piece are looked at.
class LinkGraph
{
public:
    using Rule = std::function<bool(const LinkSearchPiece& last, const LinkSearchPiece& next)>;

    LinkGraph(const std::vector<LinkSearchPiece>& pieces, float threshold,
              const FieldGimmickBlockLineModel& blockLines, const Rule& follows);

    int Size() const { return static_cast<int>(_offsets.size()) - 1; }
    const int* Begin(int piece) const { return _targets.data() + _offsets[piece]; }
    const int* End(int piece) const { return _targets.data() + _offsets[piece + 1]; }
    // The number of pieces reachable from each piece through the graph, itself included
    // (the longest chain from it cannot be longer).
    std::vector<int> ComponentSizes() const;

private:
    std::vector<int> _offsets;
    std::vector<int> _targets;
};

} // namespace Tessel::detail
