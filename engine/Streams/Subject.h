#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Streams/detail/SubjectCore.h"

namespace Engine
{

// A hot stream that passes what it is given to every current subscriber. Copies share one
// subject. A subscriber that arrives after the end gets the terminal event at once.
//
// Main thread only. OnNext calls the subscribers present when it began, in subscription
// order, synchronously; subscribing, disposing (any subscription) and completing from
// inside a callback are safe, and a subscriber added during an emission first hears the
// next value. A value, error or completion given from inside a callback is delivered once
// the current one has reached every subscriber, so all of them hear the events in order.
// An exception thrown by a subscriber propagates out of OnNext; the subscribers after it
// miss that value. A throw from OnCompleted or OnError still ends every subscriber. Dispose
// drops every subscriber without telling it; afterwards the subject ignores values and new
// subscribers hear nothing.
template <typename T> class Subject : public Observable<T>
{
public:
    Subject() : Subject(std::make_shared<detail::SubjectCore<T>>()) {}

    void OnNext(const T& value) const { _core->OnNext(value); }
    void OnError(std::exception_ptr error) const { _core->OnError(error); }
    void OnCompleted() const { _core->OnCompleted(); }
    void Dispose() const { _core->Dispose(); }

    bool HasObservers() const { return _core->HasObservers(); }
    // An observer that feeds this subject, for subscribing it to another stream.
    Observer<T> AsObserver() const { return detail::ObserverFor<T>(*this); }

private:
    explicit Subject(std::shared_ptr<detail::SubjectCore<T>> core)
        : Observable<T>([core](const Observer<T>& observer)
                        { return core->DeliverEnd(observer) ? Disposable() : core->Add(observer); }),
          _core(std::move(core))
    {
    }

    std::shared_ptr<detail::SubjectCore<T>> _core;
};

} // namespace Engine
