/*
 * Runs one named state of the simple animation player at a time. PlayOnce and Play check the name,
 * stop the previous run and start IEPlay, whose handle is kept in _cor. IEPlay clears _isCompete
 * when it begins and sets it once the state has reached its length; the routine returned by Play
 * waits for that flag. Stop sets the flag as well, because the coroutine it ends can no longer do
 * so.
 */
#include "shared/Animator/SimpleAnimationView.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/Waits.h"

namespace Shared::Animator
{

void SimpleAnimationView::Awake()
{
    _anim = GameObject()->GetComponent<Engine::SimpleAnimation>();
}

bool SimpleAnimationView::ValidateAnimStateName(const std::string& stateName) const
{
    if (stateName.empty() || stateName == "None")
    {
        Engine::Log::Error(stateName + ": ステート名が空またはnullです");
        return false;
    }
    if (!_anim)
    {
        Engine::Log::Error(Name() + ": _animがnullです");
        return false;
    }
    if (!_anim->GetState(stateName))
    {
        Engine::Log::Error(Name() + ": " + stateName + "アニメーションは設定されてません");
        return false;
    }
    return true;
}

void SimpleAnimationView::PlayOnce(const std::string& stateName, float speed)
{
    if (ValidateAnimStateName(stateName))
    {
        Stop();
        _cor = StartCoroutine(IEPlay(stateName, speed));
    }
}

Engine::Routine SimpleAnimationView::Play(std::string stateName, float speed)
{
    if (!ValidateAnimStateName(stateName))
    {
        co_return;
    }
    Stop();
    _cor = StartCoroutine(IEPlay(stateName, speed));
    // The wait holds a Ref and tests it first, so that it ends when the view is destroyed instead
    // of reading the flag of an object that is gone.
    Engine::Ref<SimpleAnimationView> self = std::static_pointer_cast<SimpleAnimationView>(shared_from_this());
    Engine::WaitUntil completed([self] { return !self || self->_isCompete; });
    co_await completed;
}

Engine::Routine SimpleAnimationView::IEPlay(std::string stateName, float speed)
{
    _isCompete = false;
    // Neither the player nor the state is checked here: ValidateAnimStateName must have accepted
    // the name first, as both callers see to.
    auto* state = _anim->GetState(stateName);
    state->SetSpeed(speed);
    CurrentAnimStateName = stateName;
    _anim->Play(stateName);
    while (true)
    {
        co_await Engine::NextFrame();
        // Looked up again after each frame, since a pointer from before the wait may no longer be
        // valid. A state that has disappeared counts as finished.
        state = _anim->GetState(stateName);
        if (!state || state->Time() >= state->Length())
        {
            break;
        }
    }
    _isCompete = true;
}

void SimpleAnimationView::Stop()
{
    _isCompete = true;
    // The name is empty until a first state has been played, and then there is nothing to move to
    // its end. It is not cleared here, so IsFinishedAnim and ChangeSpeed still refer to the last
    // state after a stop.
    if (_anim && !CurrentAnimStateName.empty())
    {
        if (auto* state = _anim->GetState(CurrentAnimStateName))
        {
            state->SetNormalizedTime(1);
        }
    }
    StopCoroutine(_cor);
    _cor = {};
    if (_anim)
    {
        _anim->Stop();
    }
}

void SimpleAnimationView::ChangeSpeed(float speed)
{
    if (auto* state = _anim ? _anim->GetState(CurrentAnimStateName) : nullptr)
    {
        state->SetSpeed(speed);
    }
}

bool SimpleAnimationView::IsFinishedAnim() const
{
    return IsFinishedAnim(CurrentAnimStateName);
}

bool SimpleAnimationView::IsFinishedAnim(const std::string& stateName) const
{
    auto* state = _anim ? _anim->GetState(stateName) : nullptr;
    // A missing player or an unknown state gives false, so "not finished" does not prove that
    // something is playing.
    return state && state->NormalizedTime() >= 1;
}

} // namespace Shared::Animator
