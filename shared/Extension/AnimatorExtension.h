#pragma once

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Unit.h"
#include "engine/Streams/BehaviorSubject.h"
#include "engine/Streams/Observable.h"

#include <functional>
#include <memory>
#include <string>

namespace Shared::Extension
{

// Playing animator states and learning when they are done. "Completed" means the animator's
// object is inactive in the hierarchy, or the layer's current state has reached normalised
// time 1. Waiting runs on routines of the animator, so it ends with the animator's object.
// Main thread only.
class AnimatorExtension
{
public:
    static bool IsCompleted(const Engine::Animator& animator, int layerIndex);

    // A property following IsCompleted once per frame (in the Update phase), shared by every
    // caller for one (animator, layer) and dropped when the animator is destroyed.
    static Engine::BehaviorSubject<bool>
    GetIsCompletedReactiveProperty(const std::shared_ptr<Engine::Animator>& animator, int layerIndex);

    static void Play(const std::shared_ptr<Engine::Animator>& animator, const std::string& stateName,
                     int layer, std::function<void()> endAction);
    // Plays at once; with an action, waits a frame, calls nextFrameAction, then calls endAction
    // the first time the layer-0 completion property is true.
    static void Play(const std::shared_ptr<Engine::Animator>& animator, const std::string& stateName,
                     int layer, float normalizedTime, std::function<void()> nextFrameAction,
                     std::function<void()> endAction);

    // When subscribed: plays, and from the next frame on emits one item and completes the first
    // time the layer-0 completion property is true. Disposing stops the waiting; a destroyed
    // animator completes it without an item.
    static Engine::Observable<Engine::Unit>
    PlayOnObservable(const std::shared_ptr<Engine::Animator>& animator, const std::string& stateName,
                     int layer = 0, float normalizedTime = 0);
    // As PlayOnObservable, but it also ends (with its item) once waitForSecond seconds of
    // scaled time have passed.
    static Engine::Observable<Engine::Unit>
    PlayOnlyForSecondsOnObservable(const std::shared_ptr<Engine::Animator>& animator,
                                   const std::string& stateName, float waitForSecond, int layer = 0,
                                   float normalizedTime = 0);

    static void PlayEndFrame(Engine::Animator& animator, const Engine::AnimationClip& animClip);
    static bool IsPlay(const Engine::Animator& animator, const std::string& stateName);
};

} // namespace Shared::Extension
