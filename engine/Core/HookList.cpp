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

void HookList::Insert(std::shared_ptr<Hook> hook)
{
    _state->hooks.push_back(std::move(hook));
    ++_state->live;
}

void HookList::Hook::Run()
{
    if (auto owner = list.lock())
    {
        owner->Remove(*this);
    }
}

HookList::State::~State()
{
    // A Disposable may keep its hook for longer; what the callback holds goes with the list.
    for (auto& hook : hooks)
    {
        hook->removed = true;
        hook->Release();
    }
}

void HookList::State::Remove(Hook& hook)
{
    if (hook.removed)
    {
        return;
    }
    hook.removed = true;
    --live;
    // What the callback holds goes now, unless it is running: then it goes with the sweep.
    if (running == 0)
    {
        hook.Release();
    }
    // Sweeping once the removed hooks are as many as the live ones keeps removal linear
    // overall, also when thousands of hooks go one after another.
    if (hooks.size() - live > live)
    {
        Sweep();
    }
}

void HookList::State::Sweep()
{
    if (running != 0 || live == hooks.size())
    {
        return;
    }
    // Counted as a run: what a released callback's destructor removes is swept next time.
    RunningGuard sweeping(running);
    for (std::size_t i = 0; i < hooks.size(); ++i)
    {
        if (hooks[i]->removed)
        {
            hooks[i]->Release();
        }
    }
    std::erase_if(hooks, [](const std::shared_ptr<Hook>& hook) { return hook->removed; });
}

void HookList::Run()
{
    auto state = _state;
    {
        RunningGuard running(state->running);
        const auto count = state->hooks.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Hooks are only erased by Sweep, which waits for this loop; one added by a
            // callback lies beyond count. The vector may reallocate then, the hook does not.
            auto& hook = *state->hooks[i];
            if (!hook.removed)
            {
                detail::GuardedCall([&hook] { hook.Call(); });
            }
        }
    }
    state->Sweep();
}

std::size_t HookList::Count() const
{
    return _state->live;
}

} // namespace Engine
