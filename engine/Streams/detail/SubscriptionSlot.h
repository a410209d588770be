#pragma once

#include "engine/Streams/Disposable.h"

namespace Engine::detail
{

// Holds the subscription an operator currently depends on. The operator may be disposed
// before the subscription exists (a source that emits synchronously during Subscribe
// reaches a First before Subscribe has returned): Set then disposes the newcomer at once.
// Set replaces and disposes the previous subscription, as Concat needs when it moves on.
class SubscriptionSlot
{
public:
    void Set(Disposable subscription);
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    Disposable _current;
    bool _disposed = false;
};

} // namespace Engine::detail
