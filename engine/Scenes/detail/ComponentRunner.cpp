#include "engine/Scenes/detail/ComponentRunner.h"

#include "engine/Scenes/Component.h"
#include "engine/Core/detail/GuardedCall.h"

namespace Engine::detail
{

void ComponentRunner::Register(Component& component)
{
    component._runner = this;
    component._runnerIndex = _components.size();
    _components.push_back(&component);
}

void ComponentRunner::Unregister(Component& component)
{
    if (component._runner != this)
    {
        return;
    }
    _components[component._runnerIndex] = nullptr;
    component._runner = nullptr;
    _hasHoles = true;
}

void ComponentRunner::QueueStart(const std::shared_ptr<Component>& component)
{
    _pendingStart.push_back(component);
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
            GuardedCall([&] { component->Start(); });
        }
    }
    const auto count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* component = _components[i];
        if (component && component->_isLive && component->_started)
        {
            GuardedCall([component] { component->Update(); });
        }
    }
}

void ComponentRunner::RunLateUpdate()
{
    const auto count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* component = _components[i];
        if (component && component->_isLive && component->_started)
        {
            GuardedCall([component] { component->LateUpdate(); });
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
            component->_runnerIndex = out;
            _components[out++] = component;
        }
    }
    _components.resize(out);
    _hasHoles = false;
}

} // namespace Engine::detail
