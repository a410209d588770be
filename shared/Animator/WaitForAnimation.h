#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/Waits.h"

#include <memory>

namespace Shared::Animator
{

// A wait for step routines (co_await it): it remembers the state current on a layer of an
// animator and keeps waiting while that layer still plays that state (same full-path hash)
// and its normalised time is below 1. A destroyed animator ends the wait.
class WaitForAnimation
{
public:
    WaitForAnimation() = default;
    WaitForAnimation(const std::shared_ptr<Engine::Animator>& animator, int layerNo);

    void Init(const std::shared_ptr<Engine::Animator>& animator, int layerNo, int hash);
    bool KeepWaiting() const;

    Engine::WaitUntil operator co_await() const
    {
        return Engine::WaitUntil([wait = *this] { return !wait.KeepWaiting(); });
    }

private:
    Engine::Ref<Engine::Animator> m_animator;
    int m_lastStateHash = 0;
    int m_layerNo = 0;
};

} // namespace Shared::Animator
