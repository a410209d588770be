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
// It runs up to the cap from every start, so the pieces are bits: each piece's candidates
// and the chain are bit sets over the piece list (whose order is the candidates' order),
// and each depth keeps its untried candidates as the bits of its piece's candidates outside
// the chain when the depth was entered. A candidate's subtree leaves the chain as it found
// it, so those are exactly the pieces the walk would find free one by one.
class Walk
{
public:
    explicit Walk(const detail::LinkGraph& graph)
        : _words((graph.Size() + 63) / 64), _candidates(static_cast<std::size_t>(graph.Size()) * _words, 0),
          _inChain(_words, 0), _chain(graph.Size() + 1),
          _free(static_cast<std::size_t>(graph.Size() + 1) * _words, 0), _cursor(graph.Size() + 1, 0)
    {
        for (int piece = 0; piece < graph.Size(); ++piece)
        {
            for (auto it = graph.Begin(piece); it != graph.End(piece); ++it)
            {
                _candidates[static_cast<std::size_t>(piece) * _words + *it / 64] |= std::uint64_t{1}
                                                                                    << (*it % 64);
            }
        }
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
            Mark(index, true);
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
            int next = NextCandidate(depth);
            if (next < 0)
            {
                if (depth == base)
                {
                    break;
                }
                Mark(_chain[depth], false);
                --depth;
                --length;
                continue;
            }
            Mark(next, true);
            _chain[length++] = next;
            Enter(++depth, next);
            over = visit();
        }
        std::fill(_inChain.begin(), _inChain.end(), 0);
        return best;
    }

private:
    void Mark(int piece, bool inChain)
    {
        auto bit = std::uint64_t{1} << (piece % 64);
        auto& word = _inChain[piece / 64];
        word = inChain ? word | bit : word & ~bit;
    }

    void Enter(int depth, int piece)
    {
        const auto* candidates = &_candidates[static_cast<std::size_t>(piece) * _words];
        auto* free = &_free[static_cast<std::size_t>(depth) * _words];
        for (int w = 0; w < _words; ++w)
        {
            free[w] = candidates[w] & ~_inChain[w];
        }
        _cursor[depth] = 0;
    }

    // The next free candidate of the depth, -1 when none is left.
    int NextCandidate(int depth)
    {
        auto* free = &_free[static_cast<std::size_t>(depth) * _words];
        for (int& w = _cursor[depth]; w < _words; ++w)
        {
            if (free[w] != 0)
            {
                int bit = std::countr_zero(free[w]);
                free[w] &= free[w] - 1;
                return w * 64 + bit;
            }
        }
        return -1;
    }

    int _words;
    std::vector<std::uint64_t> _candidates;
    std::vector<std::uint64_t> _inChain;
    std::vector<int> _chain;
    // Per depth: its untried candidates, and the word of them to look at next.
    std::vector<std::uint64_t> _free;
    std::vector<int> _cursor;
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
