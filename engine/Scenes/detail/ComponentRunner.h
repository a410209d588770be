#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
class Component;
}

namespace Engine::detail
{

// The woken components of one frame loop, in the order they woke, and the per-frame passes
// over them. Components leave the list when destroyed; the holes are closed at the start of
// the next Update pass, so nothing moves while a pass runs.
class ComponentRunner
{
public:
    void Register(Component& component);
    void Unregister(Component& component);
    // Start runs in the next Update pass, when the component is still active and enabled.
    void QueueStart(const std::shared_ptr<Component>& component);

    // Start for the queued components, then Update for every started one that is active and
    // enabled. Components woken during the pass start on the next frame.
    void RunUpdate();
    void RunLateUpdate();
    // Calls the action for every active and enabled component, in wake order.
    void ForEachLive(const std::function<void(Component&)>& action);

private:
    void Compact();

    std::vector<Component*> _components;
    std::vector<std::weak_ptr<Component>> _pendingStart;
    bool _hasHoles = false;
};

} // namespace Engine::detail
