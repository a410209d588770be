/*
 * Plays animator states in coroutines and calls back when they end. Play starts PlayAndWait, which
 * sets the state going and then leaves the waiting to WaitThenCall; Awake uses WaitThenCall by
 * itself for AfterEvent. Without an animator no coroutine is started, so a callback passed to Play
 * is not called either.
 */
#include "shared/Animator/BaseAnimator.h"

#include "shared/Animator/WaitForAnimation.h"

#include "engine/Scenes/GameObject.h"

namespace Shared::Animator
{

void BaseAnimator::Awake()
{
    Animator = GameObject()->GetComponent<Engine::Animator>();
    if (Animator)
    {
        // AfterEvent is read when the wait is over, not now, so it can still be set after the
        // component has woken.
        StartCoroutine(WaitThenCall(
            [this]
            {
                if (AfterEvent)
                {
                    AfterEvent();
                }
            }));
    }
}

Engine::Routine BaseAnimator::WaitThenCall(std::function<void()> callback)
{
    // The animator gets a frame to enter the state just requested. WaitForAnimation remembers the
    // state it finds when it is built; built too early, it could remember the previous one and end
    // as soon as the new state begins.
    co_await Engine::NextFrame();
    auto animation = WaitForAnimation(Animator, 0).Until();
    co_await animation;
    if (callback)
    {
        callback();
    }
}

// The name and the callback are taken by value because the coroutine goes on after its caller has
// returned, when references to the caller's arguments could dangle.
Engine::Routine BaseAnimator::PlayAndWait(std::string stateName, int layer, std::function<void()> callback)
{
    Animator->Play(stateName, layer, 0);
    co_await WaitThenCall(std::move(callback));
}

void BaseAnimator::Play(const std::string& StateName, std::function<void()> callback)
{
    if (Animator)
    {
        StartCoroutine(PlayAndWait(StateName, 0, std::move(callback)));
    }
}

void BaseAnimator::Play(const std::string& StateName, const std::string& LayerName,
                        std::function<void()> callback)
{
    if (Animator)
    {
        StartCoroutine(PlayAndWait(StateName, Animator->GetLayerIndex(LayerName), std::move(callback)));
    }
}

void BaseAnimator::SkipAnimation(const std::string& StateName)
{
    SkipAnimation(Engine::Animator::StringToHash(StateName));
}

void BaseAnimator::SkipAnimation(int StateHash)
{
    if (Animator)
    {
        Animator->Play(StateHash, 0, 1);
    }
}

void BaseAnimator::ResetAnimation(int)
{
    if (Animator)
    {
        Animator->Play(GetCurrentNameHash(), 0, 0.5f);
    }
}

int BaseAnimator::GetCurrentNameHash() const
{
    return Animator ? Animator->GetCurrentAnimatorStateInfo(0).fullPathHash : 0;
}

float BaseAnimator::GetAnimLength(const std::string& StateName) const
{
    if (!Animator || !Animator->RuntimeAnimatorController())
    {
        return 0;
    }
    for (const auto& clip : Animator->RuntimeAnimatorController()->AnimationClips())
    {
        if (clip.name.find(StateName) != std::string::npos)
        {
            return clip.length;
        }
    }
    return 0;
}

} // namespace Shared::Animator
