/*
 * Runs animator states as coroutines and reports their end through callbacks. Play checks the
 * object and the animator, remembers the state's name and starts PlayRoutine, which does the
 * waiting; the Show and Hide overloads only build the state name. SkipCurrentAnimation uses the
 * remembered name to jump to the end of that state.
 */
#include "shared/ATT/AttAnimator.h"

#include "shared/ATT/WaitForAnimation.h"

#include "engine/Core/Time.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Tasks/Waits.h"

namespace ATT
{

std::shared_ptr<Engine::Animator> AttAnimator::Anim()
{
    // Looked up on first use and again on later calls while none was found.
    if (!_anim)
    {
        _anim = GameObject()->GetComponent<Engine::Animator>();
    }
    return _anim;
}

void AttAnimator::Awake()
{
    // The time scale is read only here, so a later change leaves the update mode alone.
    if (auto anim = Anim(); anim && Engine::Time::TimeScale() < 2)
    {
        anim->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    }
    // The object is passed as a parameter because a coroutine keeps its parameters, while captures
    // would die with the temporary lambda.
    StartCoroutine(
        [](AttAnimator* self) -> Engine::Routine
        {
            co_await Engine::NextFrame();
            auto animation = WaitForAnimation(self->Anim(), 0).Until();
            co_await animation;
            if (self->AfterEvent)
            {
                self->AfterEvent();
            }
        }(this));
}

// Dereferences Anim(), so callers check it first. The name is taken by value because the routine
// outlives the call.
Engine::Routine AttAnimator::PlayRoutine(std::string stateName, float normalizedTime,
                                         std::function<void()> afterCB)
{
    Anim()->Play(stateName, 0, normalizedTime);
    co_await Engine::NextFrame();
    auto animation = WaitForAnimation(Anim(), 0).Until();
    co_await animation;
    if (afterCB)
    {
        afterCB();
    }
}

void AttAnimator::Show(std::function<void()> afterCB)
{
    Show("", std::move(afterCB));
}

void AttAnimator::Show(const std::string& keyword, std::function<void()> afterCB)
{
    // The keyword is a prefix: "Alert" plays "AlertShow", and an empty one plays "Show".
    Play(keyword + "Show", std::move(afterCB));
}

void AttAnimator::Hide(std::function<void()> afterCB)
{
    Play("Hide", std::move(afterCB));
}

void AttAnimator::Play(const std::string& stateName, std::function<void()> afterCB)
{
    if (!GameObject()->ActiveInHierarchy())
    {
        Engine::Log::Error(Name() + " is inactive. animation '" + stateName + "' is skipped.");
        if (afterCB)
        {
            afterCB();
        }
        return;
    }
    if (!Anim())
    {
        return;
    }
    PlayingName = stateName;
    StartCoroutine(PlayRoutine(stateName, 0,
                               [this, afterCB = std::move(afterCB)]
                               {
                                   if (afterCB)
                                   {
                                       afterCB();
                                   }
                                   PlayingName = "";
                               }));
}

void AttAnimator::SkipCurrentAnimation(std::function<void()> afterCB)
{
    if (Anim())
    {
        // Normalised time 1 is the end of the state.
        StartCoroutine(PlayRoutine(PlayingName, 1, std::move(afterCB)));
    }
}

} // namespace ATT
