#pragma once

#include "engine/Core/Unit.h"
#include "engine/Streams/Observable.h"

#include <string>

namespace Shared::Audio
{

// All sound of the client: clips played by mixer-group name and resource path, volumes on
// the mixer's exposed parameters (decibels, set from linear values) or on a group's source
// (linear), and fades over frame time. Resolved from the locator. Main thread only.
class IAudioMixerOperator
{
public:
    virtual ~IAudioMixerOperator() = default;

    virtual void LoadAudio(const std::string& path) = 0;
    virtual void LoadAudioOnScene(const std::string& path, const std::string& sceneName) = 0;
    virtual void Play(const std::string& group, const std::string& path, bool isLoop, bool bindOnScene) = 0;
    // One item after the clip's length, when subscribed; playback does not wait for it.
    virtual Engine::Observable<Engine::Unit> PlayOneShot(const std::string& group, const std::string& path,
                                                         bool bindOnScene) = 0;
    virtual void Stop(const std::string& group) = 0;
    virtual void StopAllGroup() = 0;
    virtual void ChangeMixerPitch(const std::string& group, float percent) = 0;
    virtual void ChangeVolume(const std::string& group, float changed) = 0;
    virtual void ChangeMixerVolume(const std::string& group, float changed) = 0;
    virtual float FetchVolume(const std::string& group) = 0;
    // One item when the fade ends.
    virtual Engine::Observable<Engine::Unit> Fade(const std::string& group, float time, float begin,
                                                  float end) = 0;
    virtual void CancelFade() = 0;
    virtual Engine::Observable<Engine::Unit> CrossFade(const std::string& outGroup,
                                                       const std::string& inGroup, float time, float outBegin,
                                                       float outEnd, float inBegin, float inEnd) = 0;
    virtual void CancelCrossFade() = 0;
};

} // namespace Shared::Audio
