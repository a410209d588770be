#include "shared/Extension/AnimatorExtension.h"

#include "engine/Core/Time.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Streams/EveryUpdate.h"
#include "engine/Tasks/Waits.h"

#include <map>
#include <optional>
#include <utility>

namespace Shared::Extension
{

namespace
{
using Key = std::pair<const Engine::Animator*, int>;

std::map<Key, Engine::BehaviorSubject<bool>>& ReactiveProperties()
{
    static std::map<Key, Engine::BehaviorSubject<bool>> _reactiveProperties;
    return _reactiveProperties;
}

Engine::Routine PlayThen(std::shared_ptr<Engine::Animator> animator, std::function<void()> nextFrameAction,
                         std::function<void()> endAction)
{
    Engine::Ref<Engine::Animator> weak = animator;
    animator.reset();
    co_await Engine::NextFrame();
    if (nextFrameAction)
    {
        nextFrameAction();
    }
    auto target = weak.Get();
    if (!endAction || !target)
    {
        co_return;
    }
    auto completed = AnimatorExtension::GetIsCompletedReactiveProperty(target, 0);
    target.reset();
    Engine::WaitUntil ended([completed] { return completed.Value(); });
    co_await ended;
    endAction();
}

// Parameters by value: the routine outlives the call that made it.
Engine::Routine PlayAndWait(Engine::Observer<Engine::Unit> observer, Engine::Ref<Engine::Animator> weak,
                            std::string stateName, int layer, float normalizedTime,
                            std::optional<float> seconds)
{
    auto target = weak.Get();
    if (!target)
    {
        observer.OnCompleted();
        co_return;
    }
    target->Play(stateName, layer, normalizedTime);
    target.reset();
    const double start = Engine::Time::ScaledTime();
    co_await Engine::NextFrame();
    if (!weak)
    {
        observer.OnCompleted();
        co_return;
    }
    auto completed = AnimatorExtension::GetIsCompletedReactiveProperty(weak.Get(), 0);
    Engine::WaitUntil ended(
        [&] {
            return !weak || completed.Value() || (seconds && Engine::Time::ScaledTime() - start >= *seconds);
        });
    co_await ended;
    if (weak || seconds)
    {
        observer.OnNext(Engine::Unit{});
    }
    observer.OnCompleted();
}

Engine::Observable<Engine::Unit> PlayUntil(const std::shared_ptr<Engine::Animator>& animator,
                                           const std::string& stateName, int layer, float normalizedTime,
                                           std::optional<float> seconds)
{
    Engine::Ref<Engine::Animator> weak = animator;
    return Engine::Observable<Engine::Unit>::FromRoutine(
        [weak, stateName, layer, normalizedTime, seconds](Engine::Observer<Engine::Unit> observer)
        { return PlayAndWait(std::move(observer), weak, stateName, layer, normalizedTime, seconds); });
}
} // namespace

bool AnimatorExtension::IsCompleted(const Engine::Animator& animator, int layerIndex)
{
    auto object = animator.GameObject();
    if (!object || !object->ActiveInHierarchy())
    {
        return true;
    }
    return animator.GetCurrentAnimatorStateInfo(layerIndex).normalizedTime >= 1;
}

Engine::BehaviorSubject<bool>
AnimatorExtension::GetIsCompletedReactiveProperty(const std::shared_ptr<Engine::Animator>& animator,
                                                  int layerIndex)
{
    auto& properties = ReactiveProperties();
    const Key key{animator.get(), layerIndex};
    if (auto found = properties.find(key); found != properties.end())
    {
        return found->second;
    }
    Engine::BehaviorSubject<bool> property(IsCompleted(*animator, layerIndex));
    properties.emplace(key, property);
    Engine::Ref<Engine::Animator> weak = animator;
    Engine::AddTo(Engine::EveryUpdate().Subscribe(
                      [weak, layerIndex, property](long)
                      {
                          if (auto target = weak.Get())
                          {
                              const bool completed = IsCompleted(*target, layerIndex);
                              if (completed != property.Value())
                              {
                                  property.OnNext(completed);
                              }
                          }
                      }),
                  *animator);
    Engine::AddTo(Engine::Disposable(
                      [key, property]
                      {
                          ReactiveProperties().erase(key);
                          property.OnCompleted();
                      }),
                  *animator);
    return property;
}

void AnimatorExtension::Play(const std::shared_ptr<Engine::Animator>& animator, const std::string& stateName,
                             int layer, std::function<void()> endAction)
{
    Play(animator, stateName, layer, 0, {}, std::move(endAction));
}

void AnimatorExtension::Play(const std::shared_ptr<Engine::Animator>& animator, const std::string& stateName,
                             int layer, float normalizedTime, std::function<void()> nextFrameAction,
                             std::function<void()> endAction)
{
    animator->Play(stateName, layer, normalizedTime);
    if (nextFrameAction || endAction)
    {
        animator->StartCoroutine(PlayThen(animator, std::move(nextFrameAction), std::move(endAction)));
    }
}

Engine::Observable<Engine::Unit>
AnimatorExtension::PlayOnObservable(const std::shared_ptr<Engine::Animator>& animator,
                                    const std::string& stateName, int layer, float normalizedTime)
{
    return PlayUntil(animator, stateName, layer, normalizedTime, std::nullopt);
}

Engine::Observable<Engine::Unit>
AnimatorExtension::PlayOnlyForSecondsOnObservable(const std::shared_ptr<Engine::Animator>& animator,
                                                  const std::string& stateName, float waitForSecond,
                                                  int layer, float normalizedTime)
{
    return PlayUntil(animator, stateName, layer, normalizedTime, waitForSecond);
}

void AnimatorExtension::PlayEndFrame(Engine::Animator& animator, const Engine::AnimationClip& animClip)
{
    animator.Play(animator.GetCurrentAnimatorStateInfo(0).fullPathHash, 0, animClip.length);
}

bool AnimatorExtension::IsPlay(const Engine::Animator& animator, const std::string& stateName)
{
    return animator.GetCurrentAnimatorStateInfo(0).shortNameHash == Engine::Animator::StringToHash(stateName);
}

} // namespace Shared::Extension
