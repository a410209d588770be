#pragma once

#include "puzzle/Vocabulary/FieldPieceAnim.h"

#include <array>

namespace Tessel
{

// How long the field's animations last, in seconds of scaled frame time. A looping state
// (Idle, Select) has length 0: playing it completes at once. Zero() makes every animation
// instant, for tools, the simulator and most tests.
struct FieldAnimationLengths
{
    std::array<float, 17> States{};
    // Falling, per cell.
    float FallInterval = 0;
    // A removed piece flying to a goal counter, a garage or the score display.
    float Flight = 0;
    // Pieces moving to their new cells in a shuffle.
    float Shuffle = 0;
    // A special's effect, a gimmick's turn, a conveyor step.
    float Effect = 0;

    float Of(FieldPieceAnim anim) const { return States[static_cast<int>(anim)]; }

    static FieldAnimationLengths Default();
    static FieldAnimationLengths Zero() { return {}; }
};

} // namespace Tessel
