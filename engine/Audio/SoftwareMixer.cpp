#include "engine/Audio/SoftwareMixer.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace Engine
{

namespace
{
// The output limiter: below the threshold samples pass untouched; a louder peak lowers the
// gain at once so that it stands at the threshold, and the gain recovers over the release
// time. The output therefore never exceeds full scale, however many sources sum up.
class Limiter
{
public:
    static constexpr float Threshold = 0.95f;
    static constexpr float ReleaseSeconds = 0.25f;

    void Process(std::span<float> stereo, int sampleRate)
    {
        const float release = 1.0f - std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(sampleRate)));
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
        {
            const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
            const float wanted = peak > Threshold ? Threshold / peak : 1.0f;
            _gain = wanted < _gain ? wanted : _gain + (wanted - _gain) * release;
            stereo[i] = std::clamp(stereo[i] * _gain, -1.0f, 1.0f);
            stereo[i + 1] = std::clamp(stereo[i + 1] * _gain, -1.0f, 1.0f);
        }
    }

private:
    float _gain = 1.0f;
};

// What the mixer holds for one frame loop.
class MixerState
{
public:
    explicit MixerState(FrameLoop& loop)
        : _hook(loop.AddHook(FramePhase::LateUpdate, [this] { MixFrame(Time::UnscaledDeltaTime()); }))
    {
    }
    ~MixerState() { _hook.Dispose(); }

    std::shared_ptr<IAudioOutput> output;
    std::vector<std::weak_ptr<AudioSource>> sources;

private:
    void MixFrame(float seconds)
    {
        const int rate = output ? output->SampleRate() : SoftwareMixer::DefaultSampleRate;
        _pending += static_cast<double>(seconds) * rate;
        const auto frames = static_cast<std::size_t>(std::floor(_pending));
        _pending -= static_cast<double>(frames);
        if (frames == 0)
        {
            return;
        }
        _buffer.assign(frames * 2, 0.0f);
        // A source may stop, start or go away while others mix: work on a snapshot.
        auto snapshot = sources;
        for (const auto& weak : snapshot)
        {
            if (auto source = weak.lock())
            {
                source->MixInto(_buffer, rate);
            }
        }
        std::erase_if(sources, [](const auto& weak) { return weak.expired(); });
        _limiter.Process(_buffer, rate);
        if (output)
        {
            output->Write(_buffer);
        }
    }

    Disposable _hook;
    Limiter _limiter;
    double _pending = 0;
    std::vector<float> _buffer;
};

MixerState& State()
{
    return FrameLoop::Current().Service<MixerState>();
}
} // namespace

void SoftwareMixer::SetOutput(std::shared_ptr<IAudioOutput> output)
{
    State().output = std::move(output);
}

std::shared_ptr<IAudioOutput> SoftwareMixer::Output()
{
    return State().output;
}

void SoftwareMixer::Add(AudioSource& source)
{
    auto& sources = State().sources;
    auto self = std::static_pointer_cast<AudioSource>(source.shared_from_this());
    if (std::none_of(sources.begin(), sources.end(), [&](const auto& weak) { return weak.lock() == self; }))
    {
        sources.push_back(self);
    }
}

void SoftwareMixer::Remove(AudioSource& source)
{
    if (!FrameLoop::HasCurrent())
    {
        return;
    }
    std::erase_if(State().sources,
                  [&](const auto& weak)
                  {
                      auto locked = weak.lock();
                      return !locked || locked.get() == &source;
                  });
}

} // namespace Engine
