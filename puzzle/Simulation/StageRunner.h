#pragma once

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/Stage/StageContext.h"

#include <memory>
#include <string>

namespace Tessel
{

// One stage played without a screen: the field built from a stage file's text and a
// context, with instant animations and no idle suggestion, and chains played through the
// pieces' pointer events. Needs a current frame loop.
class StageRunner
{
public:
    // Throws PuzzleException when the stage file cannot be read.
    StageRunner(const std::string& stageText, const StageContext& context,
                const std::string& jsonPath = "stage.json");

    FieldPresenter& Field() { return *_field; }
    const FieldPresenter& Field() const { return *_field; }
    // The moves the stage started with (boost items included).
    int InitialMoves() const { return _initialMoves; }

    static constexpr int MaxFramesPerMove = 10000;

    // Plays the chain to the end of its move; true when the chain was accepted (it cost a
    // move). Throws PuzzleException for a cell outside the board or a move that does not
    // settle within MaxFramesPerMove frames, and rethrows the failure that ended a move.
    bool Play(const std::vector<FieldCell>& cells);

private:
    std::unique_ptr<FieldPresenter> _field;
    int _initialMoves = 0;
};

} // namespace Tessel
