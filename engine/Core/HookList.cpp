#include "engine/Core/HookList.h"

#include <algorithm>

namespace Engine
{

HookList::HookList() : _state(std::make_shared<State>()) {}

HookList::~HookList() = default;

Disposable HookList::Add(std::function<void()> callback)
{
    auto id = _state->nextId++;
    _state->entries.push_back(Entry{id, std::make_shared<std::function<void()>>(std::move(callback))});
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
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries.end())
    {
        return;
    }
    if (running > 0)
    {
        it->id = 0;
        hasRemoved = true;
    }
    else
    {
        entries.erase(it);
    }
}

void HookList::State::Sweep()
{
    if (hasRemoved && running == 0)
    {
        std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
        hasRemoved = false;
    }
}

void HookList::Run()
{
    auto state = _state;
    const auto count = state->entries.size();
    ++state->running;
    for (std::size_t i = 0; i < count && i < state->entries.size(); ++i)
    {
        if (state->entries[i].id == 0)
        {
            continue;
        }
        // Hold a reference: the callback may add entries, which can reallocate the vector.
        auto callback = state->entries[i].callback;
        (*callback)();
    }
    --state->running;
    state->Sweep();
}

std::size_t HookList::Count() const
{
    return static_cast<std::size_t>(std::count_if(_state->entries.begin(), _state->entries.end(),
                                                  [](const Entry& e) { return e.id != 0; }));
}

} // namespace Engine
