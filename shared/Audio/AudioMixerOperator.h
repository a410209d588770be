#pragma once

#include "shared/Audio/IAudioMixerOperator.h"
#include "shared/Audio/IAudioMixerOperatorView.h"
#include "shared/Resource/Provider/IResourceProvider.h"
#include "shared/Utility/Singleton.h"

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Streams/Disposable.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Shared::Audio
{

// The process-wide audio mixer operator. Setup loads the mixer asset through the locator's
// resource provider and makes the scene object "AudioMixer" (kept across scene loads) with one
// child per mixer group, named after it, holding the group's audio source. Problems go to the
// view given to Setup (before Setup, to a DebugLogAudioMixerOperatorView as an invalid access).
// At most one fade and one cross-fade run at a time, independently; they advance once per
// frame in the Update phase by the scaled frame time, and their result streams replay their
// single item to late subscribers. Main thread only.
class AudioMixerOperator : public Utility::Singleton<AudioMixerOperator>, public IAudioMixerOperator
{
public:
    ~AudioMixerOperator() override;

    // Clamps the volume to [0, 1] and gives 20 × log10 of it, clamped to [−80, 0] dB.
    static float ConvertVolume2dB(float volume);

    void Setup(const std::string& mixerPath, std::shared_ptr<IAudioMixerOperatorView> view);

    void LoadAudio(const std::string& path) override;
    void LoadAudioOnScene(const std::string& path, const std::string& sceneName) override;
    void Play(const std::string& group, const std::string& path, bool isLoop, bool bindOnScene) override;
    Engine::Observable<Engine::Unit> PlayOneShot(const std::string& group, const std::string& path,
                                                 bool bindOnScene) override;
    void Stop(const std::string& group) override;
    void StopAllGroup() override;
    void ChangeMixerPitch(const std::string& group, float percent) override;
    void ChangeVolume(const std::string& group, float changed) override;
    void ChangeMixerVolume(const std::string& group, float changed) override;
    // The exposed parameter named after the group as a linear volume: 10^(dB / 20), with −80 dB
    // for a parameter the mixer does not have.
    float GetMixerVolume(const std::string& group) const;
    float FetchVolume(const std::string& group) override;
    Engine::Observable<Engine::Unit> Fade(const std::string& group, float time, float begin,
                                          float end) override;
    void CancelFade() override;
    Engine::Observable<Engine::Unit> CrossFade(const std::string& outGroup, const std::string& inGroup,
                                               float time, float outBegin, float outEnd, float inBegin,
                                               float inEnd) override;
    void CancelCrossFade() override;

    // Destroys "AudioMixer" with every source and ends the fades; the next Instance is new.
    void Destroy() override;

private:
    friend class Utility::Singleton<AudioMixerOperator>;
    AudioMixerOperator() = default;

    // The source of a registered group, or empty (reported) for another.
    std::shared_ptr<Engine::AudioSource> FindSource(const std::string& group) const;
    bool HasGroup(const std::string& group) const;
    std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path, bool bindOnScene) const;
    std::shared_ptr<IAudioMixerOperatorView> View() const;
    // Runs a fade through apply with the fraction done, once per frame, keeping its subscription
    // and result stream in the slots until it ends; a zero time applies the end at once.
    static Engine::Observable<Engine::Unit>
    StartTween(float time, std::function<void(float)> apply, std::optional<Engine::Disposable>& disposer,
               std::optional<Engine::Observable<Engine::Unit>>& stream);

    std::map<std::string, std::shared_ptr<Engine::AudioSource>> _audioSourceCache;
    std::shared_ptr<Utility::Resource::Provider::IResourceProvider> _provider;
    std::shared_ptr<IAudioMixerOperatorView> _view;
    std::shared_ptr<Engine::AudioMixer> _mixer;
    std::optional<Engine::Disposable> _tweenerDisposer;
    std::optional<Engine::Observable<Engine::Unit>> _tweener;
    std::string _fadeGroup;
    std::optional<Engine::Disposable> _crossTweenerDisposer;
    std::optional<Engine::Observable<Engine::Unit>> _crossTweener;
    std::string _crossFadeInGroup;
    std::string _crossFadeOutGroup;
    Engine::Ref<Engine::GameObject> _root;
};

} // namespace Shared::Audio
