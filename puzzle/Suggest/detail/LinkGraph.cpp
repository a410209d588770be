#include "puzzle/Suggest/detail/LinkGraph.h"

#include <algorithm>
#include <cmath>

namespace Tessel::detail
{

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
    auto column = [&](const LinkSearchPiece& piece) { return static_cast<int>((piece.Position.x - minX) / size); };
    auto row = [&](const LinkSearchPiece& piece) { return static_cast<int>((piece.Position.y - minY) / size); };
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

std::vector<int> LinkGraph::ComponentSizes() const
{
    // A linear flood fill; the rules are symmetric, so reachable means connected.
    std::vector<int> component(Size(), -1);
    std::vector<int> sizes;
    std::vector<int> pending;
    for (int start = 0; start < Size(); ++start)
    {
        if (component[start] >= 0)
        {
            continue;
        }
        int id = static_cast<int>(sizes.size());
        int count = 0;
        component[start] = id;
        pending.assign(1, start);
        while (!pending.empty())
        {
            int at = pending.back();
            pending.pop_back();
            ++count;
            for (auto it = Begin(at); it != End(at); ++it)
            {
                if (component[*it] < 0)
                {
                    component[*it] = id;
                    pending.push_back(*it);
                }
            }
        }
        sizes.push_back(count);
    }
    std::vector<int> result(Size());
    for (int i = 0; i < Size(); ++i)
    {
        result[i] = sizes[component[i]];
    }
    return result;
}

} // namespace Tessel::detail
