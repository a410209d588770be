#pragma once

#include "game/Play/IPlayInput.h"
#include "game/Play/PlayScript.h"

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Simulation/StageBot.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tessel
{

// Drags across the stage screen's board as a finger would: once the board is idle it presses
// the first cell's centre, moves through the others one per frame (by way of the midpoint
// between cells) and releases on the last, then waits for the board to settle (or, as the
// step asks, releases without waiting, or keeps the finger down so that the next drag goes
// on from the held cell). Playing a stage repeats that with the bot's chains until the stage
// ends or the step's number of moves was played. Called once per frame while a step
// runs; throws std::runtime_error for what no waiting mends. Main thread only.
class PlayBoardDriver
{
public:
    PlayBoardDriver(IPlayInput& input, std::uint32_t botSeed) : _input(input), _bot(botSeed) {}

    // Forgets a drag of an earlier step.
    void Reset();
    // True once the chain was dragged and the board settled again.
    bool Drag(const std::vector<FieldCell>& cells, PlayStep::DragEnd end = PlayStep::DragEnd::Settle);
    // True once the stage ended (cleared or failed), or stopAfter moves (when above 0) were
    // played. Throws when it takes more than maxMoves moves or the board offers no chain.
    bool PlayStage(int maxMoves, int stopAfter = 0);
    // The moves PlayStage dragged in this step.
    int Moves() const { return _moves; }

private:
    enum class Phase
    {
        WaitingForIdle,
        Dragging,
        Settling,
        Done,
    };

    Phase _phase = Phase::WaitingForIdle;
    IPlayInput& _input;
    StageBot _bot;
    std::vector<FieldCell> _cells;
    PlayStep::DragEnd _end = PlayStep::DragEnd::Settle;
    // The cell a held drag keeps the finger on.
    std::optional<FieldCell> _held;
    // Points still to move through; the release follows the last.
    std::size_t _point = 0;
    int _moves = 0;
};

} // namespace Tessel
