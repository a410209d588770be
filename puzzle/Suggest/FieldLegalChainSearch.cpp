/*
 * Enumerates chains by backtracking over a link graph built once per call, handing each accepted
 * one to the visitor. The graph settles the pairwise conditions up front, while the kind condition
 * is tested during the walk, because it depends on every piece already in the chain. The chain,
 * its membership marks, the frames and the kind states grow and shrink together, one entry per
 * depth. HasAcceptedChain is the same walk with a visitor that stops at the first hit.
 */
#include "puzzle/Suggest/FieldLegalChainSearch.h"

#include "puzzle/Link/FieldLinkRule.h"
#include "puzzle/Suggest/detail/LinkGraph.h"
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;
} // namespace

void FieldLegalChainSearch::ForEachAcceptedChain(const std::vector<LinkSearchPiece>& pieces,
                                                 float pieceDistanceThreshold,
                                                 const FieldGimmickBlockLineModel& blockLines,
                                                 int maxStepsPerStart, const Visitor& visit)
{
    // Geometry and the cage's end only; the kind rule depends on the whole chain.
    detail::LinkGraph graph(pieces, pieceDistanceThreshold, blockLines,
                            [](const LinkSearchPiece& last, const LinkSearchPiece& next)
                            { return U::CanLinkPiece(next.LinkType()) && !U::IsStopLinkPiece(last.Type); });
    std::vector<int> chain;
    // Marks the pieces of the current chain, so the reuse test is one lookup. It is shared by all
    // starts, so every mark must be cleared before the next start.
    std::vector<char> inChain(pieces.size(), 0);
    struct Frame
    {
        int node;
        // Points into the graph's own target array, so the graph must outlive the frames and stay
        // unchanged.
        const int* next;
    };
    std::vector<Frame> frames;
    // The kinds of the chain up to each depth.
    std::vector<ChainKinds> kinds;
    for (int start = 0; start < static_cast<int>(pieces.size()); ++start)
    {
        const auto& first = pieces[start];
        if (!U::CanLinkPiece(first.Type) || U::IsStopLinkPiece(first.Type) ||
            !U::CanLinkPiece(first.LinkType()))
        {
            continue;
        }
        chain.assign(1, start);
        inChain[start] = 1;
        int specials = U::IsSpecialPiece(first.Type) ? 1 : 0;
        frames.assign(1, {start, graph.Begin(start)});
        kinds.assign(1, {});
        kinds.back().Push(first.Type, first.LinkType());
        // Counts pieces appended, not backtracking or rejected candidates. If 0, 1 and 2 all link
        // and fit, start 0 walks 0-1, 0-1-2, 0-2, 0-2-1 in four steps.
        int steps = 0;
        // A special alone is a chain too: a tap fires it.
        bool stopped = FieldLinkRule::IsAccepted(1, specials, DefaultRemovePieceThreshold) && !visit(chain);
        while (!stopped && !frames.empty() && steps < maxStepsPerStart)
        {
            auto& frame = frames.back();
            if (frame.next == graph.End(frame.node))
            {
                frames.pop_back();
                kinds.pop_back();
                inChain[chain.back()] = 0;
                specials -= U::IsSpecialPiece(pieces[chain.back()].Type) ? 1 : 0;
                chain.pop_back();
                continue;
            }
            // Advances the frame before anything is pushed: the push below can reallocate frames
            // and leave the reference dangling.
            int next = *frame.next++;
            if (inChain[next] || !FieldLinkRule::FitsKind(kinds.back(), pieces[next].LinkType()))
            {
                continue;
            }
            ++steps;
            chain.push_back(next);
            inChain[next] = 1;
            specials += U::IsSpecialPiece(pieces[next].Type) ? 1 : 0;
            frames.push_back({next, graph.Begin(next)});
            // The deeper level extends a copy, so backtracking restores the earlier kinds by a
            // plain pop.
            kinds.push_back(kinds.back());
            kinds.back().Push(pieces[next].Type, pieces[next].LinkType());
            if (FieldLinkRule::IsAccepted(static_cast<int>(chain.size()), specials, DefaultRemovePieceThreshold) &&
                !visit(chain))
            {
                stopped = true;
                break;
            }
        }
        // The step limit can end the walk in mid-chain: with a limit of 2 the example above stops
        // holding 0-1-2, and those three marks would block later starts.
        for (int index : chain)
        {
            inChain[index] = 0;
        }
        if (stopped)
        {
            return;
        }
    }
}

bool FieldLegalChainSearch::HasAcceptedChain(const std::vector<LinkSearchPiece>& pieces,
                                             float pieceDistanceThreshold,
                                             const FieldGimmickBlockLineModel& blockLines)
{
    bool found = false;
    // Every step reaching a third piece is accepted, so before the first accepted chain a
    // walk takes at most one step per neighbour of its start: the bound makes it exhaustive.
    ForEachAcceptedChain(pieces, pieceDistanceThreshold, blockLines, static_cast<int>(pieces.size()) + 1,
                         [&found](const std::vector<int>&)
                         {
                             found = true;
                             return false;
                         });
    return found;
}

} // namespace Tessel
