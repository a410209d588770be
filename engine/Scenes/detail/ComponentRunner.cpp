#include "engine/Scenes/detail/ComponentRunner.h"

#include "engine/Scenes/Component.h"
#include "engine/Core/detail/GuardedCall.h"

namespace Engine::detail
{

namespace
{
// How many components ahead a pass asks for: far enough to hide a miss, near enough to stay cached.
constexpr std::size_t PrefetchDistance = 16;
} // namespace

void ComponentRunner::PrefetchAhead(std::size_t index, std::size_t count) const
{
    // Components lie scattered between their objects; the pass loads each one's virtual table
    // pointer, so it asks for the one it reaches a few steps later.
    if (index + PrefetchDistance < count)
    {
        __builtin_prefetch(_components[index + PrefetchDistance]);
    }
}

void ComponentRunner::Register(Component& component)
{
    component._runner = this;
    component._runnerIndex = _components.size();
    _components.push_back(&component);
    _running.push_back(0);
    Refresh(component);
}

void ComponentRunner::Unregister(Component& component)
{
    if (component._runner != this)
    {
        return;
    }
    _components[component._runnerIndex] = nullptr;
    _running[component._runnerIndex] = 0;
    component._runner = nullptr;
    _hasHoles = true;
}

void ComponentRunner::QueueStart(const std::shared_ptr<Component>& component)
{
    _pendingStart.push_back(component);
}

void ComponentRunner::Refresh(const Component& component)
{
    if (component._runner == this)
    {
        _running[component._runnerIndex] = component._isLive && component._started ? 1 : 0;
    }
}

void ComponentRunner::RunUpdate()
{
    Compact();
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    for (const auto& weak : pending)
    {
        auto component = weak.lock();
        if (component && component->_isLive && !component->_started)
        {
            component->_started = true;
            Refresh(*component);
            GuardedCall([&] { component->Start(); });
        }
    }
    const auto count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        PrefetchAhead(i, count);
        if (_running[i])
        {
            GuardedCall([component = _components[i]] { component->Update(); });
        }
    }
}

void ComponentRunner::RunLateUpdate()
{
    const auto count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        PrefetchAhead(i, count);
        if (_running[i])
        {
            GuardedCall([component = _components[i]] { component->LateUpdate(); });
        }
    }
}

void ComponentRunner::ForEachLive(const std::function<void(Component&)>& action)
{
    const auto count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* component = _components[i];
        if (component && component->_isLive)
        {
            GuardedCall([&] { action(*component); });
        }
    }
}

void ComponentRunner::Compact()
{
    if (!_hasHoles)
    {
        return;
    }
    std::size_t out = 0;
    for (auto* component : _components)
    {
        if (component)
        {
            _running[out] = _running[component->_runnerIndex];
            component->_runnerIndex = out;
            _components[out++] = component;
        }
    }
    _components.resize(out);
    _running.resize(out);
    _hasHoles = false;
}

} // namespace Engine::detail
