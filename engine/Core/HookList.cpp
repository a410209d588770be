#include "engine/Core/HookList.h"

#include "engine/Core/detail/GuardedCall.h"

#include <algorithm>

namespace Engine
{

namespace
{
// Counts a run for as long as it lasts, however it ends.
class RunningGuard
{
public:
    explicit RunningGuard(int& running) : _running(running) { ++_running; }
    ~RunningGuard() { --_running; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    int& _running;
};
} // namespace

HookList::HookList() : _state(std::make_shared<State>()) {}

HookList::~HookList() = default;

Disposable HookList::Add(std::function<void()> callback)
{
    auto id = _state->nextId++;
    _state->entries.push_back(Entry{id, std::make_shared<std::function<void()>>(std::move(callback))});
    ++_state->live;
    std::weak_ptr<State> weak = _state;
    return Disposable(
        [weak, id]
        {
            if (auto state = weak.lock())
            {
                state->Remove(id);
            }
        });
}

void HookList::State::Remove(std::uint64_t id)
{
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const Entry& entry, std::uint64_t key) { return entry.id < key; });
    if (it == entries.end() || it->id != id || it->removed)
    {
        return;
    }
    it->removed = true;
    it->callback.reset();
    --live;
    // Sweeping once the marked entries are as many as the live ones keeps removal linear
    // overall, also when thousands of entries go one after another.
    if (entries.size() - live > live)
    {
        Sweep();
    }
}

void HookList::State::Sweep()
{
    if (running == 0 && live < entries.size())
    {
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
    }
}

void HookList::Run()
{
    auto state = _state;
    {
        RunningGuard running(state->running);
        const auto count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Entries are only erased by Sweep, which waits for this loop; the vector may
            // reallocate when a callback adds, so it is indexed afresh each time.
            if (state->entries[i].removed)
            {
                continue;
            }
            // Hold a reference: the callback may remove its own entry.
            auto callback = state->entries[i].callback;
            detail::GuardedCall(*callback);
        }
    }
    state->Sweep();
}

std::size_t HookList::Count() const
{
    return _state->live;
}

} // namespace Engine
