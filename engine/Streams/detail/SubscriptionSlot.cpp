#include "engine/Streams/detail/SubscriptionSlot.h"

#include <utility>

namespace Engine::detail
{

void SubscriptionSlot::Set(Disposable subscription)
{
    if (_disposed)
    {
        subscription.Dispose();
        return;
    }
    // Swap first: disposing the previous one may run code that sets this slot again.
    auto previous = std::exchange(_current, std::move(subscription));
    previous.Dispose();
}

void SubscriptionSlot::Dispose()
{
    if (_disposed)
    {
        return;
    }
    _disposed = true;
    auto current = std::exchange(_current, Disposable());
    current.Dispose();
}

} // namespace Engine::detail
