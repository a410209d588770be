/*
 * Keeps one main voice and a list of one-shots, and adds them to the mixer's buffer on request.
 * Enabling registers the source with SoftwareMixer, which then calls MixInto; voices advance
 * nowhere else. Each voice holds its own clip, so SetClip leaves a playing sound alone until the
 * next Play.
 */
#include "engine/Audio/AudioSource.h"

#include "engine/Audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    // The running voice has its own flag, so it must change too for a playing clip to react.
    _main.loop = loop;
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play()
{
    if (!_clip || !IsActiveAndEnabled())
    {
        _main = Voice{};
        return;
    }
    _main = Voice{_clip, 0, 1, _loop};
}

void AudioSource::Stop()
{
    _main = Voice{};
    _oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (clip && IsActiveAndEnabled())
    {
        _oneShots.push_back(Voice{std::move(clip), 0, volumeScale, false});
    }
}

float AudioSource::Time() const
{
    return _main.clip ? static_cast<float>(_main.position / _main.clip->Frequency()) : 0.0f;
}

void AudioSource::OnEnable()
{
    SoftwareMixer::Add(*this);
}

void AudioSource::OnDisable()
{
    Stop();
    SoftwareMixer::Remove(*this);
}

void AudioSource::MixInto(std::span<float> stereo, int sampleRate)
{
    const float gain = _volume * (_output ? _output->Gain() : 1.0f);
    const float pitch = _pitch * (_output ? _output->PitchFactor() : 1.0f);
    if (_main.clip && !MixVoice(_main, stereo, sampleRate, gain, pitch))
    {
        _main = Voice{};
    }
    std::erase_if(_oneShots, [&](Voice& voice) { return !MixVoice(voice, stereo, sampleRate, gain, pitch); });
}

bool AudioSource::MixVoice(Voice& voice, std::span<float> stereo, int sampleRate, float gain,
                           float pitch) const
{
    const auto& clip = *voice.clip;
    const auto length = static_cast<double>(clip.SampleFrames());
    const int channels = clip.Channels();
    const auto& samples = clip.Samples();
    // An empty clip ends its voice, while a pitch of zero or less holds the voice silently in
    // place.
    if (length <= 0 || pitch <= 0)
    {
        return length > 0;
    }
    // Clip frames per output frame: a 24000 Hz clip at 48000 Hz and pitch 1 steps by 0.5, so each
    // clip frame is used twice.
    const double step = static_cast<double>(clip.Frequency()) / sampleRate * pitch;
    const float scale = gain * voice.volumeScale;
    for (std::size_t frame = 0; frame < stereo.size() / 2; ++frame)
    {
        if (voice.position >= length)
        {
            if (!voice.loop)
            {
                return false;
            }
            // Keeps the fraction so that loops do not drift, and copes with steps longer than the
            // clip: 100.5 in 100 frames becomes 0.5.
            voice.position = std::fmod(voice.position, length);
        }
        const auto at = static_cast<std::size_t>(voice.position) * static_cast<std::size_t>(channels);
        const float left = samples[at];
        // Mono goes to both sides; channels after the second are not heard.
        const float right = channels > 1 ? samples[at + 1] : left;
        stereo[frame * 2] += left * scale;
        stereo[frame * 2 + 1] += right * scale;
        voice.position += step;
    }
    return voice.loop || voice.position < length;
}

} // namespace Engine
