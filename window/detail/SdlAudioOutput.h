#pragma once

#include "window/detail/SdlLibrary.h"

#include "engine/Audio/IAudioOutput.h"

#include <memory>

namespace Engine::detail
{

// The audio device as the software mixer's output: float stereo at 48 kHz, fed by queueing
// each frame's mix. At most MaxQueuedSeconds wait in the queue; a frame that would overfill
// it is dropped rather than letting the delay grow. Main thread only.
class SdlAudioOutput final : public IAudioOutput
{
public:
    static constexpr int Rate = 48000;
    static constexpr double MaxQueuedSeconds = 0.25;

    // The opened default device, or empty when there is none: a machine without a sound card
    // or sound server runs silent, with one information line instead of the sound libraries'
    // errors.
    static std::shared_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    int SampleRate() const override { return Rate; }
    void Write(std::span<const float> stereoFrames) override;

private:
    explicit SdlAudioOutput(SDL_AudioDeviceID device) : _device(device) {}
    SDL_AudioDeviceID _device;
};

} // namespace Engine::detail
