#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/Waits.h"

#include <memory>

namespace Shared::Animator
{

// A wait for step routines (co_await its Until()): it remembers the state current on a layer of an
// animator and keeps waiting while that layer still plays that state (same full-path hash)
// and its normalised time is below 1. A destroyed animator ends the wait.
class WaitForAnimation
{
public:
    WaitForAnimation() = default;
    WaitForAnimation(const std::shared_ptr<Engine::Animator>& animator, int layerNo);

    void Init(const std::shared_ptr<Engine::Animator>& animator, int layerNo, int hash);
    bool KeepWaiting() const;

    // The frame wait that ends when this one stops waiting. Keep it in a named variable while
    // it is awaited: temporaries with state inside a co_await expression are not safe with
    // every compiler.
    Engine::WaitUntil Until() const
    {
        return Engine::WaitUntil([wait = *this] { return !wait.KeepWaiting(); });
    }

private:
    Engine::Ref<Engine::Animator> m_animator;
    int m_lastStateHash = 0;
    int m_layerNo = 0;
};

} // namespace Shared::Animator
