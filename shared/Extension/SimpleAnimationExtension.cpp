/*
 * Starts an animation state and, when an end action is given, hands the player a coroutine that
 * watches the state's time and then calls the action once.
 */
#include "shared/Extension/SimpleAnimationExtension.h"

#include "engine/Tasks/Waits.h"

namespace Shared::Extension
{

namespace
{
Engine::Routine CallAtEnd(Engine::SimpleAnimation* animation, std::string stateName,
                          std::function<void()> endAction)
{
    co_await Engine::NextFrame();
    // The routine belongs to the player, so the player is alive whenever it runs.
    Engine::WaitUntil ended(
        [animation, stateName]
        {
            const auto* state = animation->GetState(stateName);
            // A state that can't be found counts as ended, so the action still runs instead of
            // waiting forever.
            return !state || state->NormalizedTime() >= 1;
        });
    co_await ended;
    endAction();
}
} // namespace

void SimpleAnimationExtension::Play(const std::shared_ptr<Engine::SimpleAnimation>& animation,
                                    const std::string& stateName, std::function<void()> endAction)
{
    animation->Play(stateName);
    if (endAction)
    {
        animation->StartCoroutine(CallAtEnd(animation.get(), stateName, std::move(endAction)));
    }
}

} // namespace Shared::Extension
