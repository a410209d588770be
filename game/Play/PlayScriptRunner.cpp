/*
 * Advances a play script by one look at the game per call of Step. The first look at a step resets
 * its per-step state, RunCurrent tries it, and a step that is not done is tried again on the next
 * call, so nothing here blocks. EndStep files the report, moves the index on and, when given a
 * failure text, ends the script through IsFinished.
 */
#include "game/Play/PlayScriptRunner.h"

#include "game/LoginBonus/LoginBonusPopup.h"
#include "game/Play/PlayBoardDriver.h"
#include "game/Play/PlayTargets.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tessel
{

PlayScriptRunner::PlayScriptRunner(PlayScript script, IPlayInput& input, Screenshot screenshot,
                                   std::uint32_t botSeed)
    : _script(std::move(script)), _input(input), _screenshot(std::move(screenshot)),
      _board(std::make_unique<PlayBoardDriver>(input, botSeed))
{
}

PlayScriptRunner::~PlayScriptRunner() = default;

void PlayScriptRunner::Step()
{
    if (IsFinished())
    {
        return;
    }
    const auto& step = _script.Steps()[_index];
    if (!_isStepStarted)
    {
        _isStepStarted = true;
        _stepStart = Clock::now();
        _current = StepReport{};
        _current.description = step.Describe();
        // One counter serves two steps: waitFrames counts its own frames down with it, and
        // waitScene uses it for the pause after a press.
        _framesLeft = step.count;
        _board->Reset();
    }
    try
    {
        // Exceptions are how the scene checks report a broken start or an error popup; the catch
        // below turns them into this step's failure.
        if (RunCurrent(step))
        {
            EndStep();
            return;
        }
    }
    catch (const std::exception& e)
    {
        EndStep(e.what());
        return;
    }
    // The time-out is tested only after the try, so a step gets at least one look, and one that
    // succeeds late still passes. WaitFrames is bounded by its count instead.
    const double seconds = std::chrono::duration<double>(Clock::now() - _stepStart).count();
    if (step.kind != PlayStep::Kind::WaitFrames && seconds > step.timeoutSeconds)
    {
        EndStep(fmt::format("not done after {:g} s", step.timeoutSeconds));
    }
}

bool PlayScriptRunner::RunCurrent(const PlayStep& step)
{
    switch (step.kind)
    {
    case PlayStep::Kind::Click:
        return Click(step.target);
    case PlayStep::Kind::WaitFor:
        return PlayTargets::FindActive(step.target) != nullptr;
    case PlayStep::Kind::WaitText:
        return PlayTargets::ShowsText(step.target, step.text);
    case PlayStep::Kind::WaitFrames:
        // A count of 3 goes 2, 1, 0 and ends on the third look; 0 and 1 both end on the first.
        return --_framesLeft <= 0;
    case PlayStep::Kind::Screenshot:
        _screenshot(step.target);
        return true;
    case PlayStep::Kind::WaitScene:
    {
        // A pressed popup takes a few frames to go; it is not pressed again meanwhile.
        if (_framesLeft > 0)
        {
            --_framesLeft;
            return false;
        }
        // Arrival is tested before errors and answers, so once the target scene has started only
        // the login bonus is still pressed. After that press the step stays open for a further
        // look.
        if (PlayTargets::StartedScene() == step.target)
        {
            // The day's greeting (the login bonus) is part of arriving: closed as a player would.
            if (Click(LoginBonusPopup::CloseButton))
            {
                _current.pressed.push_back(LoginBonusPopup::CloseButton);
                _framesLeft = AnswerPauseFrames;
                return false;
            }
            return true;
        }
        // Checked before the answering buttons, so a script cannot press an error popup away and
        // carry on.
        if (auto error = PlayTargets::ShownError(); !error.empty())
        {
            throw std::runtime_error("the game shows an error: " + error);
        }
        for (const auto& name : step.answering)
        {
            if (Click(name))
            {
                _current.pressed.push_back(name);
                // At most one button is pressed per look, the earlier name first. With a pause of
                // 10, the next ten looks only count down and the eleventh searches again.
                _framesLeft = AnswerPauseFrames;
                break;
            }
        }
        return false;
    }
    case PlayStep::Kind::Type:
        if (!Click(step.target))
        {
            return false;
        }
        _input.TypeText(step.text);
        return true;
    case PlayStep::Kind::Drag:
        return _board->Drag(step.cells, step.dragEnd);
    case PlayStep::Kind::PlayStage:
    {
        const bool isOver = _board->PlayStage(step.count, step.stopAfter);
        // Copied on every look, so a stage that times out still reports the moves made so far.
        _current.moves = _board->Moves();
        return isOver;
    }
    }
    return true;
}

// Presses and releases at the same point within one look. False means no input was sent, so the
// caller can simply try again.
bool PlayScriptRunner::Click(const std::string& name)
{
    const auto point = PlayTargets::PressPoint(name);
    if (!point)
    {
        return false;
    }
    _input.PointerDown(*point);
    _input.PointerUp(*point);
    return true;
}

void PlayScriptRunner::EndStep(std::string failure)
{
    _current.seconds = std::chrono::duration<double>(Clock::now() - _stepStart).count();
    _current.failure = failure;
    _reports.push_back(_current);
    _isStepStarted = false;
    if (!failure.empty())
    {
        // Must come before the index moves on: the message counts from 1, so index 0 reads "step
        // 1".
        _failure = fmt::format("step {} ({}): {}", _index + 1, _current.description, failure);
    }
    ++_index;
    if (_onStepEnded)
    {
        // Called last, when the runner already stands on the next step and IsFailed is up to date
        // for the handler.
        _onStepEnded(_reports.back());
    }
}

} // namespace Tessel
