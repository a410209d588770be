#pragma once

#include <span>

namespace Engine
{

// Where the software mixer sends what it mixed: interleaved stereo float frames at the
// output's sample rate, a frame's worth at a time, on the main thread.
class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;
    virtual int SampleRate() const = 0;
    virtual void Write(std::span<const float> stereoFrames) = 0;
};

} // namespace Engine
