#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "puzzle/Suggest/detail/LinkGraph.h"
#include "puzzle/TesselInGameUtility.h"

#include <algorithm>

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;

// Exactly the last piece's kind, and nothing the player's rules refuse: a cage ends a
// chain before it can grow (and no chain starts on one), and a garage follows only a
// garage holding the same kind.
bool Follows(const LinkSearchPiece& last, const LinkSearchPiece& next)
{
    return next.Type == last.Type && U::CanLinkPiece(next.Type) && !U::IsStopLinkPiece(next.Type) &&
           next.LinkType() == last.LinkType();
}

bool CanStart(const LinkSearchPiece& piece)
{
    return U::CanLinkPiece(piece.Type) && !U::IsStopLinkPiece(piece.Type) && U::CanLinkPiece(piece.LinkType());
}

detail::LinkGraph ExactGraph(const std::vector<LinkSearchPiece>& pieces, float threshold,
                             const FieldGimmickBlockLineModel& blockLines)
{
    return detail::LinkGraph(pieces, threshold, blockLines, &Follows);
}

// The depth-first walk: candidates in the graph's order, every chain reached (partial ones
// included) counting one, the first longest chain kept. It ends once the count reaches
// the survey cap or the best chain reaches `enough` (0: no such bound).
std::vector<int> SearchFrom(const detail::LinkGraph& graph, const std::vector<int>& pieceStack, int surveyMaxCount,
                            std::size_t enough, int& countUp)
{
    if (pieceStack.empty())
    {
        return {};
    }
    std::vector<int> chain = pieceStack;
    std::vector<char> inChain(graph.Size(), 0);
    for (int index : pieceStack)
    {
        inChain[index] = 1;
    }
    std::vector<int> best;
    auto visit = [&]
    {
        ++countUp;
        if (chain.size() > best.size())
        {
            best = chain;
        }
    };
    struct Frame
    {
        int node;
        const int* next;
    };
    std::vector<Frame> frames{{chain.back(), graph.Begin(chain.back())}};
    visit();
    while (!frames.empty())
    {
        if (countUp >= surveyMaxCount || (enough > 0 && best.size() >= enough))
        {
            break;
        }
        auto& frame = frames.back();
        if (frame.next == graph.End(frame.node))
        {
            frames.pop_back();
            if (!frames.empty())
            {
                inChain[chain.back()] = 0;
                chain.pop_back();
            }
            continue;
        }
        int next = *frame.next++;
        if (inChain[next])
        {
            continue;
        }
        chain.push_back(next);
        inChain[next] = 1;
        frames.push_back({next, graph.Begin(next)});
        visit();
    }
    return best;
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
    auto graph = ExactGraph(pieces, pieceDistanceThreshold, blockLines);
    for (auto it = graph.Begin(pieceStack.back()); it != graph.End(pieceStack.back()); ++it)
    {
        if (std::find(pieceStack.begin(), pieceStack.end(), *it) == pieceStack.end())
        {
            candidates.push_back(*it);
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
    auto graph = ExactGraph(pieces, pieceDistanceThreshold, blockLines);
    return SearchFrom(graph, pieceStack, surveyMaxCount, 0, countUp);
}

std::vector<int> FieldLinkCountUtility::GetMaxLinkPieceStack(const std::vector<LinkSearchPiece>& pieces,
                                                             float pieceDistanceThreshold,
                                                             const FieldGimmickBlockLineModel& blockLines,
                                                             int surveyMaxCount, int stopAtLength)
{
    auto graph = ExactGraph(pieces, pieceDistanceThreshold, blockLines);
    // No chain is longer than the group of pieces it can reach: a start whose group is no
    // larger than the best chain cannot change the answer (ties keep the first), and a
    // search that found a chain as long as its group is done. Both leave the answer as the
    // search over every start gives it.
    auto groups = graph.ComponentSizes();
    std::vector<int> best;
    for (int start = 0; start < static_cast<int>(pieces.size()); ++start)
    {
        if (!CanStart(pieces[start]) || groups[start] <= static_cast<int>(best.size()))
        {
            continue;
        }
        int countUp = 0;
        auto enough = static_cast<std::size_t>(groups[start]);
        if (stopAtLength > 0)
        {
            enough = std::min(enough, static_cast<std::size_t>(stopAtLength));
        }
        auto chain = SearchFrom(graph, {start}, surveyMaxCount, enough, countUp);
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
