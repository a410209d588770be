#pragma once

#include "engine/Assets/Asset.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

// A sound held as interleaved float samples in [-1, 1] at a sample rate. Read from and
// written to WAV (RIFF, PCM 8/16/24/32-bit or 32-bit float), the format bundles and built-in
// resources carry. Main thread only, like every asset.
class AudioClip final : public Asset
{
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    // Reads a WAV file's bytes. Throws std::runtime_error naming the clip when the bytes are
    // not a WAV this reader knows, or hold more than MaxSamples samples.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::byte> wav);

    // The clip as a 16-bit PCM WAV file.
    std::vector<std::byte> EncodeWav() const;

    static constexpr std::size_t MaxSamples = std::size_t{1} << 28;

    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Sample frames (one sample per channel each).
    std::size_t SampleFrames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    // Seconds: SampleFrames() / Frequency().
    float Length() const { return static_cast<float>(SampleFrames()) / static_cast<float>(_frequency); }
    const std::vector<float>& Samples() const { return _samples; }

private:
    int _frequency;
    int _channels;
    std::vector<float> _samples;
};

} // namespace Engine
