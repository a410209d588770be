/*
 * Plays clips by name with one enabled flag and one clock per state. Play sets the flag, Update
 * moves the clock and clears the flag at the end, and IsPlaying only reads the flags.
 */
#include "engine/Animation/SimpleAnimation.h"

#include "engine/Core/Time.h"

#include <algorithm>

namespace Engine
{

SimpleAnimation::SimpleAnimation(std::vector<AnimationClip> clips)
{
    for (auto& clip : clips)
    {
        _states.emplace_back(std::move(clip));
    }
}

bool SimpleAnimation::Play(std::string_view stateName)
{
    // Looked up before Stop, so an unknown name leaves the current state playing.
    auto* state = GetState(stateName);
    if (!state)
    {
        return false;
    }
    Stop();
    state->_time = 0;
    state->_enabled = true;
    return true;
}

void SimpleAnimation::Stop()
{
    for (auto& state : _states)
    {
        state._enabled = false;
    }
}

bool SimpleAnimation::IsPlaying() const
{
    return std::any_of(_states.begin(), _states.end(), [](const State& state) { return state._enabled; });
}

SimpleAnimation::State* SimpleAnimation::GetState(std::string_view stateName)
{
    // When two clips share a name, the first one added wins.
    auto found = std::find_if(_states.begin(), _states.end(),
                              [&](const State& state) { return state.Name() == stateName; });
    return found == _states.end() ? nullptr : &*found;
}

void SimpleAnimation::Update()
{
    const float delta = Time::DeltaTime();
    for (auto& state : _states)
    {
        if (!state._enabled)
        {
            continue;
        }
        state._time += delta * state._speed;
        // With length 1 and time 0.9, a step of 0.2 gives 1.1, which is cut back to 1.
        if (!state.IsLooping() && state._time >= state.Length())
        {
            state._time = state.Length();
            state._enabled = false;
        }
    }
}

} // namespace Engine
