#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"

#include <functional>
#include <memory>

namespace Tessel
{

// The pause of a stage ("Prefab/UI/Popup/PausePopup"): the stage stands still while it is open
// (the time scale is 0, the popup layer takes the input). "PauseResumeButton" goes on playing;
// "PauseRetryButton" and "PauseQuitButton" end the attempt as a failed one — the popup says so,
// and that the heart is not given back — and then play the stage again or go back to the map.
// Main thread only.
class PausePopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/PausePopup";
    static constexpr const char* FailureNotice =
        "リトライ・やめるを選ぶと、この挑戦は失敗になります。\n使ったハートは戻りません。";

    struct Actions
    {
        std::function<void()> Retry;
        std::function<void()> Quit;
    };

    // Opens the popup and stops the stage's time; empty (logged) when it cannot be opened.
    static std::shared_ptr<PausePopup> Show(Actions actions);
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    void PressResume();
    void PressRetry();
    void PressQuit();

protected:
    void OnDestroy() override;

private:
    // Closes, gives the stage its time back, then runs the action.
    void End(const std::function<void()>& action);
    void RestoreTime();

    Actions _actions;
    float _timeScale = 1;
    bool _isTimeStopped = false;
};

} // namespace Tessel
