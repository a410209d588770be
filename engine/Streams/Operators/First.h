#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Streams/SequenceEmptyException.h"
#include "engine/Streams/detail/SubscriptionSlot.h"

#include <memory>

namespace Engine
{

// Passes on the first value, then completes and disposes the source. A source that
// completes without a value fails the stream with SequenceEmptyException.
template <typename T> Observable<T> Observable<T>::First() const
{
    auto source = *this;
    return Observable<T>(
        [source](const Observer<T>& observer)
        {
            auto upstream = std::make_shared<detail::SubscriptionSlot>();
            upstream->Set(source.Subscribe(Observer<T>(
                [observer, upstream](const T& value)
                {
                    if (upstream->IsDisposed())
                    {
                        return;
                    }
                    // Let go of the source first: it is done with whatever the subscriber does next.
                    upstream->Dispose();
                    observer.OnNext(value);
                    observer.OnCompleted();
                },
                [observer](std::exception_ptr error) { observer.OnError(error); },
                [observer] { observer.OnError(std::make_exception_ptr(SequenceEmptyException())); })));
            return Disposable([upstream] { upstream->Dispose(); });
        });
}

} // namespace Engine
