#pragma once

#include "engine/Animation/AnimationClip.h"
#include "engine/Scenes/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// A simple player of named states, one per clip, without a state machine. Play starts a
// state from its beginning and stops the others; each playing state advances in the
// component's Update by the scaled frame delta × its speed. A state that does not loop stops
// at its end with its time at its length (normalised time 1). Main thread only.
class SimpleAnimation : public Component
{
public:
    class State
    {
    public:
        State(AnimationClip clip) : _clip(std::move(clip)) {}

        const std::string& Name() const { return _clip.name; }
        float Length() const { return _clip.length; }
        bool IsLooping() const { return _clip.isLooping; }
        float Time() const { return _time; }
        void SetTime(float time) { _time = time; }
        float NormalizedTime() const { return _clip.length > 0 ? _time / _clip.length : 1; }
        void SetNormalizedTime(float normalizedTime) { _time = normalizedTime * _clip.length; }
        float Speed() const { return _speed; }
        void SetSpeed(float speed) { _speed = speed; }
        bool Enabled() const { return _enabled; }

    private:
        friend class SimpleAnimation;
        AnimationClip _clip;
        float _time = 0;
        float _speed = 1;
        bool _enabled = false;
    };

    explicit SimpleAnimation(std::vector<AnimationClip> clips = {});

    // Starts the state from its beginning and stops every other; false for an unknown name.
    bool Play(std::string_view stateName);
    // Stops every state where it is.
    void Stop();
    bool IsPlaying() const;
    // The state of that name, or null.
    State* GetState(std::string_view stateName);
    const std::vector<State>& States() const { return _states; }

protected:
    void Update() override;

private:
    std::vector<State> _states;
};

} // namespace Engine
