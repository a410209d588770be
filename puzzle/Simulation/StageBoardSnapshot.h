#pragma once

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/Suggest/LinkSearchPiece.h"

#include <random>
#include <vector>

namespace Tessel
{

// The board as a bot sees it: a copy of every piece (kind, cell, position) and of where
// the lines generate new pieces, and a forecast of the board after a chain leaves it.
struct StageBoardSnapshot
{
    std::vector<LinkSearchPiece> Pieces;
    // [line][row]: the index into Pieces, -1 for a hole.
    std::vector<std::vector<int>> Cells;
    std::vector<std::vector<Vector2>> Slots;
    std::vector<bool> Generates;
    std::vector<FieldPieceType> CreateTypes;

    static StageBoardSnapshot Of(const FieldPresenter& field);

    // One sample of the board after the pieces leave: within each line the pieces that
    // fall come down straight until a static piece or the bottom stops them, and the holes
    // left above a generating line's last static piece take kinds drawn from the create
    // list. Walls, slides and specials the chain leaves are not forecast.
    StageBoardSnapshot Forecast(const std::vector<int>& removed, std::mt19937& random) const;
};

} // namespace Tessel
