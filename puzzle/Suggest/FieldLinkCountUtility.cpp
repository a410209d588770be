#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "puzzle/Suggest/detail/LinkGraph.h"
#include "puzzle/TesselInGameUtility.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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
    return U::CanLinkPiece(piece.Type) && !U::IsStopLinkPiece(piece.Type) &&
           U::CanLinkPiece(piece.LinkType());
}

detail::LinkGraph ExactGraph(const std::vector<LinkSearchPiece>& pieces, float threshold,
                             const FieldGimmickBlockLineModel& blockLines)
{
    return detail::LinkGraph(pieces, threshold, blockLines, &Follows);
}

// The depth-first walk: candidates in the graph's order, every chain reached (partial ones
// included) counting one, the first longest chain kept. It ends once the count reaches
// the survey cap or the best chain reaches `enough` (0: no such bound).
//
// It runs up to the cap from every start, so it is a loop over arrays sized once per
// board, and each depth keeps its untried candidates as a bit mask (64 at a time): a
// candidate's subtree leaves the chain as it found it, so the pieces outside the chain
// when the depth was entered are exactly those the walk would find free one by one.
class Walk
{
public:
    explicit Walk(const detail::LinkGraph& graph)
        : _graph(graph), _inChain(graph.Size(), 0), _chain(graph.Size() + 1), _frames(graph.Size() + 1)
    {
    }

    std::vector<int> From(const std::vector<int>& pieceStack, int surveyMaxCount, std::size_t enough,
                          int& countUp)
    {
        if (pieceStack.empty())
        {
            return {};
        }
        int length = 0;
        for (int index : pieceStack)
        {
            _chain[length++] = index;
            _inChain[index] = 1;
        }
        const int base = length - 1;
        std::vector<int> best;
        auto visit = [&]
        {
            ++countUp;
            if (static_cast<std::size_t>(length) > best.size())
            {
                best.assign(_chain.begin(), _chain.begin() + length);
            }
            return countUp >= surveyMaxCount || (enough > 0 && best.size() >= enough);
        };
        int depth = base;
        Enter(depth, _chain[depth]);
        bool over = visit();
        while (!over)
        {
            int next = NextCandidate(_frames[depth]);
            if (next < 0)
            {
                if (depth == base)
                {
                    break;
                }
                _inChain[_chain[depth]] = 0;
                --depth;
                --length;
                continue;
            }
            _inChain[next] = 1;
            _chain[length++] = next;
            Enter(++depth, next);
            over = visit();
        }
        for (int i = 0; i < length; ++i)
        {
            _inChain[_chain[i]] = 0;
        }
        return best;
    }

private:
    struct Frame
    {
        const int* candidates;
        int count;
        int chunk;
        std::uint64_t free;
    };

    void Enter(int depth, int piece)
    {
        auto& frame = _frames[depth];
        frame.candidates = _graph.Begin(piece);
        frame.count = static_cast<int>(_graph.End(piece) - frame.candidates);
        frame.chunk = 0;
        Fill(frame);
    }

    void Fill(Frame& frame) const
    {
        frame.free = 0;
        int end = std::min(frame.count, frame.chunk + 64);
        for (int i = frame.chunk; i < end; ++i)
        {
            frame.free |= static_cast<std::uint64_t>(_inChain[frame.candidates[i]] == 0) << (i - frame.chunk);
        }
    }

    // The next free candidate of the depth, -1 when none is left.
    int NextCandidate(Frame& frame) const
    {
        while (frame.free == 0)
        {
            frame.chunk += 64;
            if (frame.chunk >= frame.count)
            {
                return -1;
            }
            Fill(frame);
        }
        int bit = std::countr_zero(frame.free);
        frame.free &= frame.free - 1;
        return frame.candidates[frame.chunk + bit];
    }

    const detail::LinkGraph& _graph;
    std::vector<char> _inChain;
    std::vector<int> _chain;
    std::vector<Frame> _frames;
};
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
    return Walk(graph).From(pieceStack, surveyMaxCount, 0, countUp);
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
    Walk walk(graph);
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
        auto chain = walk.From({start}, surveyMaxCount, enough, countUp);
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
