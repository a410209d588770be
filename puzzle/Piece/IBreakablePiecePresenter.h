#pragma once

#include <functional>

namespace Tessel
{

// An obstacle that breaks after its hits: Corn3 → Corn2 → Corn1 → broken, Dust → broken.
// It takes at most one hit per removal pass: a hit marks it TemporaryBreak until the pass
// ends.
class IBreakablePiecePresenter
{
public:
    virtual ~IBreakablePiecePresenter() = default;
    // Whether a hit lands now: hits are allowed and the obstacle was not hit in this pass.
    virtual bool CanBreak() const = 0;
    virtual bool TemporaryBreak() const = 0;
    // One hit; after the last one the obstacle is broken.
    virtual void Break(std::function<void()> onCompleted) = 0;
    // Breaks it at once, whatever hits are left.
    virtual void ForceBreak(std::function<void()> onCompleted) = 0;
    virtual void SetBreak(bool canBreak) = 0;
    virtual void SetTemporaryBreak(bool temporaryBreak) = 0;
    virtual bool IsBroken() const = 0;
};

} // namespace Tessel
