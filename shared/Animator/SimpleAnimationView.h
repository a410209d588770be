#pragma once

#include "engine/Animation/SimpleAnimation.h"
#include "engine/Scenes/Component.h"
#include "engine/Tasks/Coroutine.h"
#include "engine/Tasks/Routine.h"

#include <memory>
#include <string>

namespace Shared::Animator
{

// A component over the simple animation player of its object: plays one named state at a
// time with a speed and tells when it has finished. Main thread only.
class SimpleAnimationView : public Engine::Component
{
public:
    std::string CurrentAnimStateName;

    // False, with an error log, for an empty or "None" name, a missing player or a state the
    // player does not have.
    bool ValidateAnimStateName(const std::string& stateName) const;
    // Stops what plays and starts the state.
    virtual void PlayOnce(const std::string& stateName, float speed = 1);
    // A routine: stops what plays, starts the state and waits until it has finished.
    virtual Engine::Routine Play(std::string stateName, float speed = 1);
    // Sets the current state to its end, stops the playing routine and the player.
    void Stop();
    void ChangeSpeed(float speed);
    bool IsFinishedAnim() const;
    bool IsFinishedAnim(const std::string& stateName) const;

protected:
    void Awake() override;
    virtual Engine::Routine IEPlay(std::string stateName, float speed);

private:
    std::shared_ptr<Engine::SimpleAnimation> _anim;
    Engine::Coroutine _cor;
    bool _isCompete = false;
};

} // namespace Shared::Animator
