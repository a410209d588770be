#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "puzzle/TesselInGameUtility.h"

#include <algorithm>

namespace Tessel
{

namespace
{
bool CanFollow(const LinkSearchPiece& last, const LinkSearchPiece& next, float threshold,
               const FieldGimmickBlockLineModel& blockLines)
{
    return TesselInGameUtility::CanLinkPiece(next.Type) && next.Type == last.Type &&
           SqrDistance(last.Position, next.Position) <= threshold && blockLines.CanLink(last.Cell, next.Cell);
}

// The neighbours each piece may be followed by, computed once per search.
struct LinkGraph
{
    std::vector<std::vector<int>> next;

    LinkGraph(const std::vector<LinkSearchPiece>& pieces, float threshold, const FieldGimmickBlockLineModel& blockLines)
        : next(pieces.size())
    {
        for (std::size_t a = 0; a < pieces.size(); ++a)
        {
            if (!TesselInGameUtility::CanLinkPiece(pieces[a].Type))
            {
                continue;
            }
            for (std::size_t b = 0; b < pieces.size(); ++b)
            {
                if (a != b && CanFollow(pieces[a], pieces[b], threshold, blockLines))
                {
                    next[a].push_back(static_cast<int>(b));
                }
            }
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

    bool IsOver() const { return countUp >= surveyMaxCount || (stopAtLength > 0 && best.size() >= stopAtLength); }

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
    Search search{graph, surveyMaxCount, static_cast<std::size_t>(std::max(0, stopAtLength)), countUp, pieceStack,
                  std::vector<char>(graph.next.size(), 0), {}};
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
                                                                int surveyMaxCount, float pieceDistanceThreshold,
                                                                int& countUp,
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
