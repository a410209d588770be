#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Scenes/Component.h"
#include "engine/Tasks/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace ATT
{

// Plays named states of the animator on its object and calls back when they have run. It
// switches the animator to unscaled time (unless the time scale is 2 or more), so popups keep
// animating while the game is paused. Main thread only.
class AttAnimator : public Engine::Component
{
public:
    std::function<void()> AfterEvent;
    std::string PlayingName;

    void Show(std::function<void()> afterCB);
    void Show(const std::string& keyword, std::function<void()> afterCB);
    void Hide(std::function<void()> afterCB);
    // On an inactive object: logs "<name> is inactive. animation '<state>' is skipped." and
    // calls back at once. Without an animator it does nothing.
    void Play(const std::string& stateName, std::function<void()> afterCB);
    void Stop() { StopAllCoroutines(); }
    void SkipCurrentAnimation(std::function<void()> afterCB);
    void StateNameValidate(const std::string&) {}

protected:
    void Awake() override;
    std::shared_ptr<Engine::Animator> Anim();
    // Plays the state on layer 0 at the normalised time, waits a frame and then for the
    // animation, then calls back.
    Engine::Routine PlayRoutine(std::string stateName, float normalizedTime, std::function<void()> afterCB);

private:
    std::shared_ptr<Engine::Animator> _anim;
};

} // namespace ATT
