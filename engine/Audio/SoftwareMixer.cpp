#include "engine/Audio/SoftwareMixer.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine
{

namespace
{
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
        if (output)
        {
            output->Write(_buffer);
        }
    }

    Disposable _hook;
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
