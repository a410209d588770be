/*
 * Plays sounds through one audio source per mixer group and fades their volumes over time. Setup
 * loads the mixer and builds the sources under a root object that survives scene loads; playing,
 * stopping and fading find a source by its group's name in _audioSourceCache. Problems go to the
 * view and, where a method returns a stream, into that stream as an error. Fade and CrossFade each
 * let one run go on at a time, and both drive it through StartTween, which fills the fields that
 * mark a run as active.
 */
#include "shared/Audio/AudioMixerOperator.h"

#include "shared/Audio/DebugLogAudioMixerOperatorView.h"
#include "shared/Utility/Locator.h"

#include "engine/Core/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Streams/EveryUpdate.h"
#include "engine/Streams/ReplaySubject.h"
#include "engine/Streams/Timer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Shared::Audio
{

namespace
{
using Engine::Observable;
using Engine::Unit;

// Wraps the message in a stream that fails on subscription, so callers of the fades and of
// PlayOneShot meet a bad request in their error handler and not as a thrown exception.
Observable<Unit> Failing(const std::string& message)
{
    return Observable<Unit>::Throw(std::make_exception_ptr(std::runtime_error(message)));
}
} // namespace

// A running tween's update handler refers to this object and to its optional fields, so both
// subscriptions must be gone before the members are.
AudioMixerOperator::~AudioMixerOperator()
{
    CancelFade();
    CancelCrossFade();
}

float AudioMixerOperator::ConvertVolume2dB(float volume)
{
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Full volume 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. For 0 the logarithm is minus
    // infinity, which the outer clamp turns into -80.
    return std::clamp(20.0f * std::log10(clamped), -80.0f, 0.0f);
}

void AudioMixerOperator::Setup(const std::string& mixerPath, std::shared_ptr<IAudioMixerOperatorView> view)
{
    _view = std::move(view);
    _provider = Utility::Locator::Instance()->Resolve<Utility::Resource::Provider::IResourceProvider>();
    _mixer = _provider ? _provider->Load<Engine::AudioMixer>(mixerPath) : nullptr;
    // A repeated Setup replaces the earlier root. The cache is emptied along with it, because its
    // sources sit on children of that root.
    if (auto old = _root.Get())
    {
        Engine::Destroy(old);
    }
    _audioSourceCache.clear();
    auto root = Engine::GameObject::Create("AudioMixer");
    Engine::DontDestroyOnLoad(*root);
    _root = root;
    // Without a mixer the cache stays empty, so later requests fail at the group lookup instead of
    // reaching a null mixer.
    if (!_mixer)
    {
        return;
    }
    for (const auto& group : _mixer->FindMatchingGroups(""))
    {
        auto child = Engine::GameObject::Create(group->Name(), root);
        auto source = child->AddComponent<Engine::AudioSource>();
        source->SetOutputAudioMixerGroup(group);
        // Should two groups have the same name, the later source takes the entry; the earlier one
        // still exists under the root but can't be reached by name.
        _audioSourceCache.insert_or_assign(group->Name(), source);
    }
}

std::shared_ptr<IAudioMixerOperatorView> AudioMixerOperator::View() const
{
    if (_view)
    {
        return _view;
    }
    // With no view to report to, a temporary debug view logs the access. Callers still have to
    // check the result for null.
    DebugLogAudioMixerOperatorView().ShowViewInvalidAccess(_view);
    return nullptr;
}

bool AudioMixerOperator::HasGroup(const std::string& group) const
{
    return _audioSourceCache.contains(group);
}

std::shared_ptr<Engine::AudioSource> AudioMixerOperator::FindSource(const std::string& group) const
{
    auto found = _audioSourceCache.find(group);
    if (found == _audioSourceCache.end())
    {
        if (auto view = View())
        {
            view->ShowViewInvalidGroup(group);
        }
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<Engine::AudioClip> AudioMixerOperator::LoadClip(const std::string& path,
                                                                bool bindOnScene) const
{
    if (!_provider)
    {
        // Called just for its report, which is made when no view is set either, as is the case
        // before Setup. The returned view is not needed.
        View();
        return nullptr;
    }
    // With bindOnScene the clip is requested under the name of the scene that is active now, not
    // of one that becomes active later.
    return bindOnScene ? _provider->LoadOnScene<Engine::AudioClip>(
                             path, Engine::SceneManager::GetActiveScene().Name())
                       : _provider->Load<Engine::AudioClip>(path);
}

void AudioMixerOperator::LoadAudio(const std::string& path)
{
    LoadClip(path, false);
}

void AudioMixerOperator::LoadAudioOnScene(const std::string& path, const std::string& sceneName)
{
    if (!_provider)
    {
        View();
        return;
    }
    _provider->LoadOnScene<Engine::AudioClip>(path, sceneName);
}

void AudioMixerOperator::Play(const std::string& group, const std::string& path, bool isLoop,
                              bool bindOnScene)
{
    auto source = FindSource(group);
    if (!source)
    {
        return;
    }
    auto clip = LoadClip(path, bindOnScene);
    if (!clip)
    {
        return;
    }
    // A clip of the same name that is already playing is left to run on, so repeating a request
    // does not restart the music. The new isLoop value is not applied in that case.
    if (source->Clip() && source->Clip()->Name() == clip->Name() && source->IsPlaying())
    {
        return;
    }
    source->SetClip(clip);
    source->SetLoop(isLoop);
    source->Play();
}

Observable<Unit> AudioMixerOperator::PlayOneShot(const std::string& group, const std::string& path,
                                                 bool bindOnScene)
{
    auto source = FindSource(group);
    if (!source)
    {
        return Failing("invalid request, group is unregistered group -> " + group);
    }
    auto clip = LoadClip(path, bindOnScene);
    if (!clip)
    {
        return Failing("invalid request, fail load resource path -> " + path);
    }
    source->SetClip(clip);
    source->SetLoop(false);
    source->PlayOneShot(clip);
    // A timer of the clip's length, which does not watch the source: calling Stop on the group
    // does not make it fire sooner.
    return Engine::Timer(clip->Length());
}

void AudioMixerOperator::Stop(const std::string& group)
{
    if (auto source = FindSource(group))
    {
        source->Stop();
    }
}

void AudioMixerOperator::StopAllGroup()
{
    for (const auto& [group, source] : _audioSourceCache)
    {
        source->Stop();
    }
}

void AudioMixerOperator::ChangeMixerPitch(const std::string& group, float percent)
{
    if (_mixer)
    {
        // The pitch parameter's name is the group's name plus a suffix, for example "BGM_Pitch"
        // for a group "BGM". The volume parameter in ChangeMixerVolume is the bare group name.
        _mixer->SetFloat(group + "_Pitch", percent);
    }
}

// Sets the linear volume of the group's source, which is separate from the decibel parameter that
// ChangeMixerVolume sets on the mixer. The fades work through this method.
void AudioMixerOperator::ChangeVolume(const std::string& group, float changed)
{
    if (auto source = FindSource(group))
    {
        source->SetVolume(changed);
    }
}

void AudioMixerOperator::ChangeMixerVolume(const std::string& group, float changed)
{
    if (_mixer)
    {
        _mixer->SetFloat(group, ConvertVolume2dB(changed));
    }
}

float AudioMixerOperator::GetMixerVolume(const std::string& group) const
{
    float decibels = -80;
    if (!_mixer || !_mixer->GetFloat(group, decibels))
    {
        // Set again in case the failed call has written to it. The result is then 10^(-80 / 20) =
        // 0.0001, so a missing parameter reads as nearly silent but not as exactly 0.
        decibels = -80;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerOperator::FetchVolume(const std::string& group)
{
    auto source = FindSource(group);
    // An unregistered group gives 0, the same value as a source that is turned down fully.
    return source ? source->Volume() : 0.0f;
}

Observable<Unit> AudioMixerOperator::StartTween(float time, std::function<void(float)> apply,
                                                std::optional<Engine::Disposable>& disposer,
                                                std::optional<Observable<Unit>>& stream)
{
    // Handled apart because the fraction below divides by time. The end value is applied at once,
    // and disposer and stream stay unset, so no run is marked as active.
    if (time == 0)
    {
        apply(1);
        return Observable<Unit>::Return(Unit{});
    }
    // Replays its result, so a caller who subscribes after the tween has finished still receives
    // the completion.
    Engine::ReplaySubject<Unit> result;
    auto rest = std::make_shared<float>(time);
    // The handle exists before the subscription does, because the update handler needs something
    // to capture with which it can later dispose itself.
    auto self = std::make_shared<Engine::Disposable>();
    *self = Engine::EveryUpdate().Subscribe(
        [=, &disposer, &stream](long)
        {
            if (*rest >= 0)
            {
                // Passes the share of the time that has gone by: with a time of 2 and 1.5 left, 1
                // - 1.5 / 2 = 0.25. The first update passes 0 and so applies the begin value.
                apply(1 - *rest / time);
                *rest -= Engine::Time::DeltaTime();
            }
            if (*rest < 0)
            {
                self->Dispose();
                // Both fields are cleared before the subscribers are told, so that one of them can
                // start the next fade from its handler without being turned away as overlapping.
                disposer.reset();
                stream.reset();
                result.OnNext(Unit{});
                result.OnCompleted();
            }
        });
    disposer = *self;
    stream = result;
    return result;
}

Observable<Unit> AudioMixerOperator::Fade(const std::string& group, float time, float begin, float end)
{
    if (!FindSource(group))
    {
        return Failing("invalid request, group is unregistered group -> " + group);
    }
    if (_tweenerDisposer)
    {
        if (auto view = View())
        {
            view->ShowViewOverlappedFade(group);
        }
        // A second request for the group already fading joins the running fade: it gets the same
        // stream, and its own time, begin and end are ignored. A request for a different group
        // fails.
        if (_fadeGroup == group && _tweener)
        {
            return *_tweener;
        }
        return Failing("invalid request, already fading group > " + group);
    }
    _fadeGroup = group;
    return StartTween(
        time,
        [this, group, begin, end](float fraction) { ChangeVolume(group, std::lerp(begin, end, fraction)); },
        _tweenerDisposer, _tweener);
}

// Ends the fade where it stands: the volume keeps the last value applied, and the stream handed
// out neither emits nor completes. Clearing the fields lets a new Fade start. Calling this with no
// fade running is harmless.
void AudioMixerOperator::CancelFade()
{
    if (_tweenerDisposer)
    {
        _tweenerDisposer->Dispose();
    }
    _tweenerDisposer.reset();
    _tweener.reset();
}

Observable<Unit> AudioMixerOperator::CrossFade(const std::string& outGroup, const std::string& inGroup,
                                               float time, float outBegin, float outEnd, float inBegin,
                                               float inEnd)
{
    // Tests with HasGroup rather than FindSource, so that the view gets one report naming both
    // groups instead of a separate one for each that is missing.
    if (!HasGroup(outGroup) || !HasGroup(inGroup))
    {
        if (auto view = View())
        {
            view->ShowViewInvalidGroups({outGroup, inGroup});
        }
        return Failing("invalid request, group is unregistered groups -> " + outGroup + " or " + inGroup);
    }
    if (_crossTweener)
    {
        if (auto view = View())
        {
            view->ShowViewOverlappedCrossFade(outGroup, inGroup);
        }
        // The direction counts: while A fades out to B, another request from A to B shares the
        // running stream, but one from B to A fails.
        if (_crossFadeOutGroup == outGroup && _crossFadeInGroup == inGroup)
        {
            return *_crossTweener;
        }
        return Failing("invalid request, already fading group groups -> " + outGroup + " or " + inGroup);
    }
    _crossFadeOutGroup = outGroup;
    _crossFadeInGroup = inGroup;
    return StartTween(
        time,
        [=, this](float fraction)
        {
            // Both groups move by the same fraction. At 0.25, an out range of 1 to 0 gives 0.75
            // and an in range of 0 to 1 gives 0.25.
            ChangeVolume(outGroup, std::lerp(outBegin, outEnd, fraction));
            ChangeVolume(inGroup, std::lerp(inBegin, inEnd, fraction));
        },
        _crossTweenerDisposer, _crossTweener);
}

// As with CancelFade, the volumes of both groups stay at their last values and the stream does not
// complete.
void AudioMixerOperator::CancelCrossFade()
{
    if (_crossTweenerDisposer)
    {
        _crossTweenerDisposer->Dispose();
    }
    _crossTweenerDisposer.reset();
    _crossTweener.reset();
}

void AudioMixerOperator::Destroy()
{
    // The fades go first, as their updates look up sources in the cache that is cleared below.
    CancelFade();
    CancelCrossFade();
    if (auto root = _root.Get())
    {
        Engine::Destroy(root);
    }
    _root.Reset();
    _audioSourceCache.clear();
    // The qualified name is needed to reach the base class; a plain Destroy() would call this
    // method again without end. It comes last, after this class has let go of its own objects.
    Utility::Singleton<AudioMixerOperator>::Destroy();
}

} // namespace Shared::Audio
