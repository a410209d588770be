#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "puzzle/TesselInGameUtility.h"

#include <algorithm>
#include <cmath>

namespace Tessel
{

namespace
{
bool CanFollow(const LinkSearchPiece& last, const LinkSearchPiece& next, float threshold,
               const FieldGimmickBlockLineModel& blockLines)
{
    return next.Type == last.Type && TesselInGameUtility::CanLinkPiece(next.Type) &&
           SqrDistance(last.Position, next.Position) <= threshold && blockLines.CanLink(last.Cell, next.Cell);
}

// The neighbours each piece may be followed by, computed once per search. Pieces are
// bucketed on a grid as wide as the link distance, so only the pieces of the nine buckets
// around a piece can be near it.
struct LinkGraph
{
    std::vector<std::vector<int>> next;

    LinkGraph(const std::vector<LinkSearchPiece>& pieces, float threshold,
              const FieldGimmickBlockLineModel& blockLines)
        : next(pieces.size())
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
        for (int a = 0; a < static_cast<int>(pieces.size()); ++a)
        {
            if (!TesselInGameUtility::CanLinkPiece(pieces[a].Type))
            {
                continue;
            }
            int bx = column(pieces[a]);
            int by = row(pieces[a]);
            for (int x = std::max(0, bx - 1); x <= std::min(columns - 1, bx + 1); ++x)
            {
                for (int y = std::max(0, by - 1); y <= std::min(rows - 1, by + 1); ++y)
                {
                    for (int b = first[static_cast<std::size_t>(x) * rows + y]; b >= 0; b = following[b])
                    {
                        if (a != b && CanFollow(pieces[a], pieces[b], threshold, blockLines))
                        {
                            next[a].push_back(b);
                        }
                    }
                }
            }
            // Candidates are tried in the order of the piece list.
            std::sort(next[a].begin(), next[a].end());
        }
    }
};

struct Search
{
    const LinkGraph& graph;
    int surveyMaxCount;
    std::size_t stopAtLength;
    int& countUp;
    std::vector<int> chain;
    std::vector<char> inChain;
    std::vector<int> best;

    bool IsOver() const
    {
        return countUp >= surveyMaxCount || (stopAtLength > 0 && best.size() >= stopAtLength);
    }

    void Extend()
    {
        ++countUp;
        if (chain.size() > best.size())
        {
            best = chain;
        }
        for (int next : graph.next[chain.back()])
        {
            if (IsOver())
            {
                return;
            }
            if (inChain[next])
            {
                continue;
            }
            chain.push_back(next);
            inChain[next] = 1;
            Extend();
            inChain[next] = 0;
            chain.pop_back();
        }
    }
};

std::vector<int> SearchFrom(const LinkGraph& graph, const std::vector<int>& pieceStack, int surveyMaxCount,
                            int stopAtLength, int& countUp)
{
    if (pieceStack.empty())
    {
        return {};
    }
    Search search{graph,   surveyMaxCount, static_cast<std::size_t>(std::max(0, stopAtLength)),
                  countUp, pieceStack,     std::vector<char>(graph.next.size(), 0),
                  {}};
    for (int index : pieceStack)
    {
        search.inChain[index] = 1;
    }
    search.Extend();
    return search.best;
}
} // namespace

std::vector<int> FieldLinkCountUtility::GetNextLinkPiece(const std::vector<int>& pieceStack,
                                                         const std::vector<LinkSearchPiece>& pieces,
                                                         float pieceDistanceThreshold,
                                                         const FieldGimmickBlockLineModel& blockLines)
{
    std::vector<int> candidates;
    if (pieceStack.empty())
    {
        return candidates;
    }
    const auto& last = pieces[pieceStack.back()];
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
    {
        bool used = std::find(pieceStack.begin(), pieceStack.end(), i) != pieceStack.end();
        if (!used && CanFollow(last, pieces[i], pieceDistanceThreshold, blockLines))
        {
            candidates.push_back(i);
        }
    }
    return candidates;
}

std::vector<int> FieldLinkCountUtility::GetLargerLinkPieceStack(const std::vector<int>& pieceStack,
                                                                const std::vector<LinkSearchPiece>& pieces,
                                                                int surveyMaxCount,
                                                                float pieceDistanceThreshold, int& countUp,
                                                                const FieldGimmickBlockLineModel& blockLines)
{
    LinkGraph graph(pieces, pieceDistanceThreshold, blockLines);
    return SearchFrom(graph, pieceStack, surveyMaxCount, 0, countUp);
}

std::vector<int> FieldLinkCountUtility::GetMaxLinkPieceStack(const std::vector<LinkSearchPiece>& pieces,
                                                             float pieceDistanceThreshold,
                                                             const FieldGimmickBlockLineModel& blockLines,
                                                             int surveyMaxCount, int stopAtLength)
{
    LinkGraph graph(pieces, pieceDistanceThreshold, blockLines);
    std::vector<int> best;
    for (int start = 0; start < static_cast<int>(pieces.size()); ++start)
    {
        if (!TesselInGameUtility::CanLinkPiece(pieces[start].Type))
        {
            continue;
        }
        int countUp = 0;
        auto chain = SearchFrom(graph, {start}, surveyMaxCount, stopAtLength, countUp);
        if (chain.size() > best.size())
        {
            best = std::move(chain);
        }
        if (stopAtLength > 0 && static_cast<int>(best.size()) >= stopAtLength)
        {
            break;
        }
    }
    return best;
}

} // namespace Tessel
