#pragma once

#include "puzzle/Field/FieldPresenter.h"

#include <optional>
#include <string>

namespace Tessel
{

// The stage as it stands between two moves, written as a stage file: the pieces (boxes with
// what they hold and garages with their counts), bubbles, ice, walls and conveyors as they
// are now, the goals with what each still wants, the moves left and where new pieces come
// from. Built into a board, it plays on with the real rules from this point (the bot's
// rollouts do). Empty when the board holds what a stage file cannot start from: gold under
// ice, a boss, or pieces still moving.
class StageStateText
{
public:
    static std::optional<std::string> Of(const FieldPresenter& field);
};

} // namespace Tessel
