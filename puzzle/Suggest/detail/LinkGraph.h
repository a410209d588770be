#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"
#include "puzzle/Suggest/LinkSearchPiece.h"

#include <algorithm>
#include <cmath>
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
    // follows(last, next): whether the rule lets next follow last.
    template <typename Rule>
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

// Built once per search and asked for every pair of near pieces, so the rule is inlined.
template <typename Rule>
LinkGraph::LinkGraph(const std::vector<LinkSearchPiece>& pieces, float threshold,
                     const FieldGimmickBlockLineModel& blockLines, const Rule& follows)
    : _offsets(pieces.size() + 1, 0)
{
    if (pieces.empty())
    {
        return;
    }
    float size = std::sqrt(std::max(threshold, 1.0f));
    float minX = pieces[0].Position.x;
    float minY = pieces[0].Position.y;
    for (const auto& piece : pieces)
    {
        minX = std::min(minX, piece.Position.x);
        minY = std::min(minY, piece.Position.y);
    }
    auto column = [&](const LinkSearchPiece& piece)
    { return static_cast<int>((piece.Position.x - minX) / size); };
    auto row = [&](const LinkSearchPiece& piece)
    { return static_cast<int>((piece.Position.y - minY) / size); };
    int columns = 0;
    int rows = 0;
    for (const auto& piece : pieces)
    {
        columns = std::max(columns, column(piece) + 1);
        rows = std::max(rows, row(piece) + 1);
    }
    // Each bucket is a list threaded through `following`, starting at `first`.
    std::vector<int> first(static_cast<std::size_t>(columns) * rows, -1);
    std::vector<int> following(pieces.size(), -1);
    for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i)
    {
        auto& head = first[static_cast<std::size_t>(column(pieces[i])) * rows + row(pieces[i])];
        following[i] = head;
        head = i;
    }
    std::vector<int> next;
    for (int a = 0; a < static_cast<int>(pieces.size()); ++a)
    {
        next.clear();
        int bx = column(pieces[a]);
        int by = row(pieces[a]);
        for (int x = std::max(0, bx - 1); x <= std::min(columns - 1, bx + 1); ++x)
        {
            for (int y = std::max(0, by - 1); y <= std::min(rows - 1, by + 1); ++y)
            {
                for (int b = first[static_cast<std::size_t>(x) * rows + y]; b >= 0; b = following[b])
                {
                    if (a != b && SqrDistance(pieces[a].Position, pieces[b].Position) <= threshold &&
                        follows(pieces[a], pieces[b]) && blockLines.CanLink(pieces[a].Cell, pieces[b].Cell))
                    {
                        next.push_back(b);
                    }
                }
            }
        }
        std::sort(next.begin(), next.end());
        _targets.insert(_targets.end(), next.begin(), next.end());
        _offsets[a + 1] = static_cast<int>(_targets.size());
    }
}

} // namespace Tessel::detail
