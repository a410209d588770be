/*
 * Deals the movable pieces of a chainless board anew, with one chain placed on purpose.
 * SetPiecesShuffle first counts kinds and specials, then chooses a kind and a path, and only after
 * that changes pieces and empties cells, so its early returns leave the layout as it was. HasLink
 * and FindThreeCellLink use the same distance threshold and block lines, which have to be set
 * beforehand. The moves run on after the call and report to the caller's group.
 */
#include "puzzle/Shuffle/FieldShuffleModel.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Suggest/FieldLegalChainSearch.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/FieldPieceView.h"

#include "engine/Log/Log.h"
#include "engine/Files/Random.h"

#include <algorithm>
#include <map>

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;

template <typename T> void ShuffleInPlace(std::vector<T>& items)
{
    // Each position from the end swaps with one at or below it, itself included; Range leaves out
    // its upper bound, hence i + 1.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
    {
        std::swap(items[i], items[Engine::Random::Range(0, i + 1)]);
    }
}

// The list must not be empty; the callers test that first.
template <typename T> T Draw(const std::vector<T>& items)
{
    return items[Engine::Random::Range(0, static_cast<int>(items.size()))];
}
} // namespace

bool FieldShuffleModel::HasLink() const
{
    // No board also reads as no chain, which is why SetPiecesShuffle tests _lines by itself.
    if (!_lines)
    {
        return false;
    }
    std::vector<LinkSearchPiece> pieces;
    ForEachPiece(*_lines,
                 [&](FieldCell cell, const FieldPiecePtr& piece) {
                     pieces.push_back(
                         LinkSearchPiece::Of(*piece, cell, (*_lines)[cell.first]->SlotPosition(cell.second)));
                 });
    FieldGimmickBlockLineModel noWalls;
    const auto& walls = _blockLines ? _blockLines->Model() : noWalls;
    return FieldLegalChainSearch::HasAcceptedChain(pieces, _pieceDistanceThreshold, walls);
}

std::vector<FieldCell> FieldShuffleModel::FindThreeCellLink(const std::vector<FieldCell>& cells) const
{
    auto linked = [this](FieldCell a, FieldCell b)
    {
        if (a == b)
        {
            return false;
        }
        auto from = (*_lines)[a.first]->SlotPosition(a.second);
        auto to = (*_lines)[b.first]->SlotPosition(b.second);
        // The threshold is compared with a squared distance, so a reach of 100 units needs 10000
        // here.
        return SqrDistance(from, to) <= _pieceDistanceThreshold &&
               (!_blockLines || _blockLines->CanLink(a, b));
    };
    for (auto a : cells)
    {
        for (auto b : cells)
        {
            if (!linked(a, b))
            {
                continue;
            }
            for (auto c : cells)
            {
                // The third cell need not be near the first; it must only differ from it, or the
                // path would step back.
                if (c != a && linked(b, c))
                {
                    return {a, b, c};
                }
            }
        }
    }
    return {};
}

bool FieldShuffleModel::SetPiecesShuffle(CompletionGroup& group)
{
    if (!_lines || HasLink())
    {
        return false;
    }
    std::vector<FieldCell> cells;
    std::vector<FieldPiecePtr> pieces;
    std::map<FieldPieceType, int> counts;
    int specials = 0;
    ForEachPiece(*_lines,
                 [&](FieldCell cell, const FieldPiecePtr& piece)
                 {
                     if (U::IsOutOfShufflePiece(piece->Type()))
                     {
                         return;
                     }
                     cells.push_back(cell);
                     pieces.push_back(piece);
                     if (U::IsNormalPiece(piece->Type()))
                     {
                         ++counts[piece->Type()];
                     }
                     specials += U::IsSpecialPiece(piece->Type()) ? 1 : 0;
                 });

    auto kindsWith = [&counts](int atLeast, int extra)
    {
        std::vector<FieldPieceType> kinds;
        for (auto [kind, count] : counts)
        {
            // A kind needs at least one piece of its own: with 2 specials on the board, a kind
            // with 1 piece reaches 3.
            if (count > 0 && count + extra >= atLeast)
            {
                kinds.push_back(kind);
            }
        }
        return kinds;
    };
    FieldPieceType kind = FieldPieceType::None;
    int replacements = 0;
    if (auto kinds = kindsWith(DefaultLink, specials); !kinds.empty())
    {
        kind = Draw(kinds);
    }
    else if (auto pairs = kindsWith(2, 0); !pairs.empty())
    {
        // There are no specials in this case, since 2 pieces and 1 special would have passed the
        // first test; one changed piece makes three.
        kind = Draw(pairs);
        replacements = 1;
    }
    else if (auto singles = kindsWith(1, 0); !singles.empty())
    {
        kind = Draw(singles);
        replacements = 2;
    }
    else
    {
        // Reached when no normal piece takes part, even if specials do.
        Engine::Log::Warning("Fieldにピースがありません");
        return false;
    }

    auto path = FindThreeCellLink(cells);
    std::vector<FieldPiecePtr> others;
    for (const auto& piece : pieces)
    {
        if (U::IsNormalPiece(piece->Type()) && piece->Type() != kind)
        {
            others.push_back(piece);
        }
    }
    // Checked before SetType, so giving up here changes no kind.
    if (path.empty() || static_cast<int>(others.size()) < replacements)
    {
        return false;
    }
    // ReplacementPiece: pieces at random positions take the chosen kind.
    ShuffleInPlace(others);
    for (int i = 0; i < replacements; ++i)
    {
        others[i]->SetType(kind);
    }

    // ThreePieceLink: three pieces of the kind (specials making up the number) onto the path.
    std::vector<FieldPiecePtr> chosen;
    // Two rounds put the kind's own pieces first: 2 of them and 1 special give kind, kind,
    // special. Pieces changed above are matched by their new type.
    for (bool wantSpecial : {false, true})
    {
        for (const auto& piece : pieces)
        {
            bool fits = wantSpecial ? U::IsSpecialPiece(piece->Type()) : piece->Type() == kind;
            if (fits && chosen.size() < path.size())
            {
                chosen.push_back(piece);
            }
        }
    }
    if (chosen.size() < path.size())
    {
        return false;
    }
    // SwapPiece: everything else is dealt at random to the other cells.
    std::vector<FieldPiecePtr> rest;
    for (const auto& piece : pieces)
    {
        if (std::find(chosen.begin(), chosen.end(), piece) == chosen.end())
        {
            rest.push_back(piece);
        }
    }
    ShuffleInPlace(rest);
    // All cells are emptied before one is filled, since a target may still hold a piece that has
    // yet to move; the pieces list keeps them alive meanwhile.
    for (auto [line, row] : cells)
    {
        (*_lines)[line]->TakePiece(row);
    }
    std::size_t next = 0;
    for (auto cell : cells)
    {
        auto onPath = std::find(path.begin(), path.end(), cell);
        // Path cell i takes chosen piece i. The other cells draw from rest, which has exactly as
        // many entries as there are cells off the path, so next cannot pass its end.
        const auto& piece = onPath != path.end() ? chosen[onPath - path.begin()] : rest[next++];
        (*_lines)[cell.first]->PlacePiece(cell.second, piece, _durationTime, group.Add());
    }
    return true;
}

} // namespace Tessel
