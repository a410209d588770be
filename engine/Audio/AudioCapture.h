#pragma once

#include "engine/Audio/IAudioOutput.h"

#include <cstddef>
#include <vector>

namespace Engine
{

// An audio output that keeps every mixed frame, so a test can measure what was played.
class AudioCapture final : public IAudioOutput
{
public:
    explicit AudioCapture(int sampleRate = 48000) : _sampleRate(sampleRate) {}

    int SampleRate() const override { return _sampleRate; }
    void Write(std::span<const float> stereoFrames) override;

    // Interleaved stereo samples, left first.
    const std::vector<float>& Samples() const { return _samples; }
    std::size_t FrameCount() const { return _samples.size() / 2; }
    // The largest absolute sample from the frame on.
    float PeakFrom(std::size_t frame) const;
    void Clear() { _samples.clear(); }

private:
    int _sampleRate;
    std::vector<float> _samples;
};

} // namespace Engine
