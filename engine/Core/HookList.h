#pragma once

#include "engine/Streams/Disposable.h"

#include <cstdint>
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
    struct Entry
    {
        std::uint64_t id;
        std::shared_ptr<std::function<void()>> callback;
        bool removed = false;
    };
    struct State
    {
        // Sorted by id: ids grow with every Add and entries keep their order.
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        std::size_t live = 0;
        int running = 0;
        void Remove(std::uint64_t id);
        void Sweep();
    };
    std::shared_ptr<State> _state;
};

} // namespace Engine
