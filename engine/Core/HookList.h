#pragma once

#include "engine/Streams/Disposable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

// An ordered list of callbacks run together, on the main thread. Callbacks run in the order
// they were added; one added while the list runs first runs on the next Run. An exception a
// callback throws is logged with Log::Exception and the later callbacks still run. Removing
// (through the returned Disposable) is safe at any time, also from inside a callback: the
// entry is marked, never called again, and swept once no run is going on. Adding and
// removing cost constant time on average, however many entries the list holds.
class HookList
{
public:
    HookList();
    ~HookList();
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    Disposable Add(std::function<void()> callback);
    void Run();
    std::size_t Count() const;

private:
    struct Hook
    {
        std::function<void()> callback;
        bool removed = false;
    };
    struct State
    {
        // In the order added; a hook stays in place while its callback runs, and removed
        // hooks are erased in bulk.
        std::vector<std::shared_ptr<Hook>> hooks;
        std::size_t live = 0;
        int running = 0;
        void Remove(Hook& hook);
        void Sweep();
    };
    std::shared_ptr<State> _state;
};

} // namespace Engine
