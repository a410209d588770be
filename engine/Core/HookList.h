#pragma once

#include "engine/Streams/Disposable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

// An ordered list of callbacks run together. Callbacks run in the order they were added;
// one added while the list runs first runs on the next Run. Removing (through the returned
// Disposable) is safe at any time, also from inside a callback: the entry is marked and
// swept after the run, and a marked entry is never called again.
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
    };
    struct State
    {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int running = 0;
        bool hasRemoved = false;
        void Remove(std::uint64_t id);
        void Sweep();
    };
    std::shared_ptr<State> _state;
};

} // namespace Engine
