/*
 * Appends each written block to one growing buffer and scans it for peaks.
 */
#include "engine/Audio/AudioCapture.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void AudioCapture::Write(std::span<const float> stereoFrames)
{
    _samples.insert(_samples.end(), stereoFrames.begin(), stereoFrames.end());
}

float AudioCapture::PeakFrom(std::size_t frame) const
{
    float peak = 0;
    // The clamp makes a frame past the end give 0; frame 3 starts at sample 6.
    for (std::size_t i = std::min(frame * 2, _samples.size()); i < _samples.size(); ++i)
    {
        peak = std::max(peak, std::abs(_samples[i]));
    }
    return peak;
}

} // namespace Engine
