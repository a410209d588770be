/*
 * Builds a field from stage text and plays chains on it by simulated input, running the frame loop
 * until each move has settled.
 */
#include "puzzle/Simulation/StageRunner.h"

#include "puzzle/Input/LinkInputDriver.h"

#include "puzzle/PuzzleException.h"

#include "engine/Core/FrameLoop.h"

#include <fmt/format.h>

namespace Tessel
{

StageRunner::StageRunner(const std::string& stageText, const StageContext& context,
                         const std::string& jsonPath)
{
    // The loader answers every path with the same text, so jsonPath never selects the stage text.
    auto loader = [stageText](const std::string&) -> std::optional<std::string> { return stageText; };
    FieldPresenter::Settings settings{FieldAnimationLengths::Zero(), false};
    _field = std::make_unique<FieldPresenter>(loader, std::make_shared<StageContext>(context), settings);
    _field->SetData(context.MakeInGameData(jsonPath));
    _initialMoves = _field->UI().MovesCount();
}

bool StageRunner::Play(const std::vector<FieldCell>& cells)
{
    // Read before linking, since the move can be over by the time Link returns.
    int before = _field->UI().MovesCount();
    LinkInputDriver::Link(_field->Lines(), cells);
    // Instant animations resolve the move inside the release; frames finish anything left.
    bool settled = Engine::FrameLoop::Current().RunUntil(
        [this] { return _field->IsIdle() || _field->Model().IsFinished(); }, MaxFramesPerMove);
    // Checked before the settling test, so a move that failed reports its own error rather than a
    // timeout.
    if (auto error = _field->MoveError())
    {
        std::rethrow_exception(error);
    }
    if (!settled)
    {
        throw PuzzleException(fmt::format("the move did not settle within {} frames", MaxFramesPerMove));
    }
    return _field->UI().MovesCount() < before;
}

} // namespace Tessel
