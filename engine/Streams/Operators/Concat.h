#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Streams/detail/SubscriptionSlot.h"

#include <memory>

namespace Engine
{

// Passes on this stream's values, then, once it has completed, subscribes to next and
// passes on its values and end. next is not subscribed before this stream completes, and
// never when it fails.
template <typename T> Observable<T> Observable<T>::Concat(Observable next) const
{
    auto first = *this;
    return Observable<T>(
        [first, next](const Observer<T>& observer)
        {
            struct State
            {
                detail::SubscriptionSlot current;
                bool firstCompleted = false;
            };
            auto state = std::make_shared<State>();
            auto subscription =
                first.Subscribe(Observer<T>([observer](const T& value) { observer.OnNext(value); },
                                            [observer](std::exception_ptr error) { observer.OnError(error); },
                                            [observer, next, state]
                                            {
                                                state->firstCompleted = true;
                                                state->current.Set(next.Subscribe(observer));
                                            }));
            if (state->firstCompleted)
            {
                // The first stream completed inside Subscribe; its subscription has nothing left.
                subscription.Dispose();
            }
            else
            {
                state->current.Set(subscription);
            }
            return Disposable([state] { state->current.Dispose(); });
        });
}

} // namespace Engine
