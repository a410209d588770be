#pragma once

#include "game/Play/IPlayInput.h"
#include "game/Play/PlayScript.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

class PlayBoardDriver;

// Plays a script against the running game, one look at the loaded scenes per Step (call it
// once per frame after the frame ran): buttons are found by object name among the active
// objects and pressed at the centre of their screen rectangle through the input, so a button
// that is covered (by a popup, a transition) is not pressed until it shows. Every step ends by
// its own condition or fails at its time-out; the first failure ends the script. Screenshots
// are taken through the given function. A scene whose start failed fails the step waiting on
// it. Main thread only.
class PlayScriptRunner
{
public:
    struct StepReport
    {
        std::string description;
        double seconds = 0;
        // What else the step did: the buttons a waitScene pressed, the moves a playStage made.
        std::vector<std::string> pressed;
        int moves = 0;
        std::string failure;
    };
    using Screenshot = std::function<void(const std::string& name)>;

    // The bot that chooses playStage's moves draws from its own generator seeded with botSeed.
    PlayScriptRunner(PlayScript script, IPlayInput& input, Screenshot screenshot, std::uint32_t botSeed);
    ~PlayScriptRunner();
    PlayScriptRunner(const PlayScriptRunner&) = delete;
    PlayScriptRunner& operator=(const PlayScriptRunner&) = delete;

    void Step();
    bool IsFinished() const { return _index >= _script.Steps().size() || IsFailed(); }
    bool IsFailed() const { return !_failure.empty(); }
    const std::string& FailureMessage() const { return _failure; }
    // The steps done so far, the failed one last.
    const std::vector<StepReport>& Reports() const { return _reports; }
    // Called with each step's report as it ends.
    void OnStepEnded(std::function<void(const StepReport&)> handler) { _onStepEnded = std::move(handler); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int AnswerPauseFrames = 10;

    // True when the current step is over.
    bool RunCurrent(const PlayStep& step);
    bool Click(const std::string& name);
    void EndStep(std::string failure = {});

    PlayScript _script;
    IPlayInput& _input;
    Screenshot _screenshot;
    std::unique_ptr<PlayBoardDriver> _board;
    std::size_t _index = 0;
    bool _isStepStarted = false;
    Clock::time_point _stepStart;
    int _framesLeft = 0;
    StepReport _current;
    std::vector<StepReport> _reports;
    std::string _failure;
    std::function<void(const StepReport&)> _onStepEnded;
};

} // namespace Tessel
