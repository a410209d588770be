#pragma once

#include "puzzle/InGameData.h"

namespace Tessel
{

// The moves counter. An accepted chain first counts its move provisionally on the display
// (DecreaseTempCount); the move is spent by DecreaseMovesCount once the chain resolved.
class UIModel
{
public:
    void SetMovesCount(int moves);
    int MovesCount() const { return _movesCount; }
    // What the display shows: the moves left minus the move being resolved.
    int DisplayedMovesCount() const { return _movesCount - _tempCount; }
    void DecreaseTempCount() { _tempCount = 1; }
    void DecreaseMovesCount();
    void AddMovesCount(int moves) { _movesCount += moves; }

    // The score of one move left over when the stage is cleared:
    // GetTotalPower × truncate("ingame_moves_score_rate") + truncate("ingame_moves_score_intercept").
    static int GetMovesScore(const InGameData& data);

private:
    int _movesCount = 0;
    int _tempCount = 0;
};

} // namespace Tessel
