#pragma once

#include "engine/Scenes/Object.h"

#include <memory>
#include <string>

namespace Engine
{

// A group of an AudioMixer: a node of the mixer's tree with its own volume (decibels, 0 at
// start) and pitch (percent, 100 at start). What a source plays through a group is scaled
// by the gains of the group and of every group above it. Main thread only.
class AudioMixerGroup final : public Object
{
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : Object(std::move(name)), _parent(std::move(parent))
    {
    }

    const std::shared_ptr<AudioMixerGroup>& Parent() const { return _parent; }
    // The names from the root down, joined with "/" ("Master/BGM").
    std::string Path() const { return _parent ? _parent->Path() + "/" + Name() : Name(); }

    float VolumeDecibels() const { return _volumeDecibels; }
    void SetVolumeDecibels(float decibels) { _volumeDecibels = decibels; }
    float PitchPercent() const { return _pitchPercent; }
    void SetPitchPercent(float percent) { _pitchPercent = percent; }

    // The linear gain of this group and its ancestors: the product of 10^(dB / 20).
    float Gain() const;
    // The pitch factor of this group and its ancestors: the product of percent / 100.
    float PitchFactor() const;

private:
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volumeDecibels = 0;
    float _pitchPercent = 100;
};

} // namespace Engine
