#pragma once

#include "puzzle/Field/FieldLines.h"
#include "puzzle/UI/UIModel.h"
#include "puzzle/Vocabulary/BoostItemType.h"

#include <vector>

namespace Tessel
{

// Applies the boost items chosen before the stage once the board is built: Move3 adds three
// moves, Bomb and Rainbow turn a normal piece drawn at random into that special, ScoreUp10
// already raised the stage record's score rate.
class FieldBoostItemPresenter
{
public:
    static void SetBoostItems(const std::vector<BoostItemType>& items, const FieldLines& lines, UIModel& ui);
};

} // namespace Tessel
