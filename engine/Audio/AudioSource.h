#pragma once

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Scenes/Component.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine
{

// Plays clips into the software mixer (SoftwareMixer) while it is active and enabled: one
// clip with its loop flag, and any number of one-shots over it. What it plays is scaled by
// its volume (kept within 0 to 1) and by the gain of its output group; its pitch (and the
// group's) changes the playback speed. Disabling it stops everything. Main thread only.
class AudioSource : public Component
{
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

    // Plays the clip from its start (again, when it plays already).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays the clip once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // True while the clip plays (one-shots do not count).
    bool IsPlaying() const { return _main.clip != nullptr; }
    // Seconds into the playing clip.
    float Time() const;

    // Adds this source's sound for the next frames to the interleaved stereo buffer at the
    // sample rate and advances its playback; called by the software mixer.
    void MixInto(std::span<float> stereo, int sampleRate);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice
    {
        std::shared_ptr<AudioClip> clip;
        double position = 0; // sample frames into the clip
        float volumeScale = 1;
        bool loop = false;
    };
    // Mixes one voice; false when it has ended.
    bool MixVoice(Voice& voice, std::span<float> stereo, int sampleRate, float gain, float pitch) const;

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    bool _loop = false;
    float _volume = 1;
    float _pitch = 1;
    Voice _main;
    std::vector<Voice> _oneShots;
};

} // namespace Engine
