/*
 * Changes the moves counter and prices leftover moves.
 */
#include "puzzle/UI/UIModel.h"

#include "puzzle/InGameParameter.h"

#include <algorithm>

namespace Tessel
{

void UIModel::SetMovesCount(int moves)
{
    _movesCount = moves;
    _tempCount = 0;
}

void UIModel::DecreaseMovesCount()
{
    // Spending the move and clearing the provisional one together keeps the display steady: 10 - 1
    // shows 9, then 9 - 0.
    _movesCount = std::max(0, _movesCount - 1);
    _tempCount = 0;
}

int UIModel::GetMovesScore(const InGameData& data)
{
    return data.GetTotalPower() * static_cast<int>(data.Parameter(InGameParameter::MovesScoreRate)) +
           static_cast<int>(data.Parameter(InGameParameter::MovesScoreIntercept));
}

} // namespace Tessel
