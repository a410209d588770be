#pragma once

#include "engine/Audio/IAudioOutput.h"

#include <memory>

namespace Engine
{

class AudioSource;

// The software mixer of the current frame loop: in the LateUpdate phase of every frame it
// sums what every active audio source plays during that frame's unscaled delta time into
// interleaved stereo frames, runs them through a limiter (samples up to 0.95 pass untouched,
// louder peaks are held at 0.95, so the output never exceeds full scale) and writes them to
// the output. Without an output it still
// advances the sources (at DefaultSampleRate), so playback time does not depend on whether
// anyone listens. Programs set the window backend's device output, tests an AudioCapture.
// Main thread only.
class SoftwareMixer
{
public:
    static constexpr int DefaultSampleRate = 48000;

    static void SetOutput(std::shared_ptr<IAudioOutput> output);
    static std::shared_ptr<IAudioOutput> Output();

    // Called by AudioSource when it becomes active or stops being so.
    static void Add(AudioSource& source);
    static void Remove(AudioSource& source);
};

} // namespace Engine
