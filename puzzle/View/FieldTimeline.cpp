/*
 * Keeps a list of timed actions and polls it from one frame hook, which is added at the first real
 * wait and kept until destruction.
 */
#include "puzzle/View/FieldTimeline.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

#include <algorithm>

namespace Tessel
{

FieldTimeline::~FieldTimeline()
{
    // The hook's callback captures this, so it must not outlive the timeline.
    _hook.Dispose();
}

double FieldTimeline::Now() const
{
    return Engine::FrameLoop::HasCurrent() ? Engine::Time::ScaledTime() : 0.0;
}

void FieldTimeline::After(float seconds, std::function<void()> action)
{
    if (seconds <= 0)
    {
        action();
        return;
    }
    if (_hook.IsDisposed())
    {
        _hook = Engine::FrameLoop::Current().AddHook(Engine::FramePhase::Update, [this] { Poll(); });
    }
    _entries.push_back({Now() + seconds, std::move(action)});
}

void FieldTimeline::Poll()
{
    // Frame deltas are single-precision; the tolerance keeps 60 steps of 1/60 s equal to 1 s.
    double now = Now() + 1e-6;
    std::vector<Entry> due;
    auto firstLater = std::stable_partition(_entries.begin(), _entries.end(),
                                            [now](const Entry& entry) { return entry.due <= now; });
    // Due entries leave the list before any runs, because an action may call After and grow
    // _entries, which would invalidate iterators into it.
    due.assign(std::make_move_iterator(_entries.begin()), std::make_move_iterator(firstLater));
    _entries.erase(_entries.begin(), firstLater);
    // The stable sort lets actions due at the same time run in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    for (auto& entry : due)
    {
        entry.action();
    }
}

} // namespace Tessel
