#pragma once

#include "engine/Streams/Disposable.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Tessel
{

// Runs actions once a number of seconds of scaled frame time have passed: the clock of the
// headless field views. An action due now runs at once, so zero-length animations finish
// inside the call that starts them and a whole move resolves without a frame. Later
// actions run in the Update phase of the current frame loop, in the order they fall due.
// Main thread only.
class FieldTimeline
{
public:
    FieldTimeline() = default;
    FieldTimeline(const FieldTimeline&) = delete;
    FieldTimeline& operator=(const FieldTimeline&) = delete;
    ~FieldTimeline();

    void After(float seconds, std::function<void()> action);
    // The loop's scaled time (0 before the timeline first waited).
    double Now() const;

private:
    struct Entry
    {
        double due;
        std::function<void()> action;
    };
    void Poll();

    std::vector<Entry> _entries;
    Engine::Disposable _hook;
};

} // namespace Tessel
