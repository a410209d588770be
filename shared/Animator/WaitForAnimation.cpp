/*
 * Decides frame by frame whether an animator is still in a remembered state. The constructor takes
 * the hash of the state current at that moment, while Init lets the caller name the state to wait
 * for.
 */
#include "shared/Animator/WaitForAnimation.h"

namespace Shared::Animator
{

WaitForAnimation::WaitForAnimation(const std::shared_ptr<Engine::Animator>& animator, int layerNo)
    : m_animator(animator), m_layerNo(layerNo)
{
    if (animator)
    {
        m_lastStateHash = animator->GetCurrentAnimatorStateInfo(layerNo).fullPathHash;
    }
}

void WaitForAnimation::Init(const std::shared_ptr<Engine::Animator>& animator, int layerNo, int hash)
{
    m_animator = animator;
    m_layerNo = layerNo;
    m_lastStateHash = hash;
}

bool WaitForAnimation::KeepWaiting() const
{
    auto animator = m_animator.Get();
    // Covers a default-constructed wait too: with no animator set there is nothing to wait for.
    if (!animator)
    {
        return false;
    }
    const auto info = animator->GetCurrentAnimatorStateInfo(m_layerNo);
    return info.fullPathHash == m_lastStateHash && info.normalizedTime < 1;
}

} // namespace Shared::Animator
