#pragma once

#include <cstdint>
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
    // Takes in whether the component is live and started, which the passes read from here.
    void Refresh(const Component& component);

    // Start for the queued components, then Update for every started one that is active and
    // enabled. Components woken during the pass start on the next frame.
    void RunUpdate();
    void RunLateUpdate();
    // Calls the action for every active and enabled component, in wake order.
    void ForEachLive(const std::function<void(Component&)>& action);

private:
    void Compact();
    void PrefetchAhead(std::size_t index, std::size_t count) const;

    std::vector<Component*> _components;
    // Beside each component: 1 when it is live and started, so a pass reads it without
    // touching the component (only its virtual call does).
    std::vector<std::uint8_t> _running;
    std::vector<std::weak_ptr<Component>> _pendingStart;
    bool _hasHoles = false;
};

} // namespace Engine::detail
