#pragma once

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldLines.h"
#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLinePresenter.h"
#include "puzzle/View/CompletionGroup.h"

namespace Tessel
{

// Reshuffles a board on which the player can release no chain (by the player's rules:
// boxes as their kind, specials joining, a chain of _defaultLink (3) pieces or two with a
// special). Taking part are the
// pieces that may move (not static, Cat or Yarrel). A kind is drawn among the normal kinds
// that reach 3 with the specials on the board; failing that, among the kinds with 2 pieces
// (one other normal piece becomes that kind) or with 1 (two do). Three of them, the kind's
// own pieces first and specials after, are put on the first three cells that form a chain
// (cells in board order, lines left to right, rows bottom to top), and every other taking
// part piece is dealt at random to the remaining cells. All draws use the engine generator.
class FieldShuffleModel
{
public:
    static constexpr int DefaultLink = 3;

    void SetPiece(const FieldLines* lines) { _lines = lines; }
    void SetBlockLinePresenter(const FieldGimmickBlockLinePresenter* blockLines) { _blockLines = blockLines; }
    void SetPieceDistanceThreshold(float threshold) { _pieceDistanceThreshold = threshold; }
    void SetDurationTime(float seconds) { _durationTime = seconds; }

    // Whether the player can release a chain on the board.
    bool HasLink() const;
    // Shuffles when there is no chain; answers whether it did.
    bool SetPiecesShuffle(CompletionGroup& group);

private:
    std::vector<FieldCell> FindThreeCellLink(const std::vector<FieldCell>& cells) const;

    const FieldLines* _lines = nullptr;
    const FieldGimmickBlockLinePresenter* _blockLines = nullptr;
    float _pieceDistanceThreshold = 0;
    float _durationTime = 0;
};

} // namespace Tessel
