#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Scenes/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Shared::Animator
{

// A component that plays states of the animator on its object and calls back when they end.
// When it wakes it waits a frame, then for the current layer-0 animation, then calls
// AfterEvent when set. Main thread only.
class BaseAnimator : public Engine::Component
{
public:
    std::shared_ptr<Engine::Animator> Animator;
    std::function<void()> AfterEvent;

    // Plays the state from its start on layer 0 (or the named layer), waits a frame and then for
    // the layer-0 animation, then calls the callback when given.
    void Play(const std::string& StateName, std::function<void()> callback = {});
    void Play(const std::string& StateName, const std::string& LayerName,
              std::function<void()> callback = {});
    // Plays the state on layer 0 from its end.
    void SkipAnimation(const std::string& StateName);
    void SkipAnimation(int StateHash);
    // Replays the current layer-0 state from its middle; the argument is not used.
    void ResetAnimation(int startFrame);
    int GetCurrentNameHash() const;
    // The length of the first clip whose name contains the text, or 0.
    float GetAnimLength(const std::string& StateName) const;

protected:
    void Awake() override;

private:
    Engine::Routine PlayAndWait(std::string stateName, int layer, std::function<void()> callback);
    Engine::Routine WaitThenCall(std::function<void()> callback);
};

} // namespace Shared::Animator
