#pragma once

#include "engine/Streams/ConnectableObservable.h"
#include "engine/Streams/Observable.h"
#include "engine/Streams/ReplaySubject.h"
#include "engine/Streams/Subject.h"

namespace Engine
{

// Declared again for the case where Subject.h or ReplaySubject.h is the header being read.
template <typename T> class Subject;
template <typename T> class ReplaySubject;

// Shares the stream through a Subject: subscribers hear what the source emits while they
// are attached.
template <typename T> ConnectableObservable<T> Observable<T>::Publish() const
{
    return ConnectableObservable<T>(*this, Subject<T>());
}

// Shares the stream through a ReplaySubject that records every value (or the last
// bufferSize): a late subscriber hears the record, then the end if the source has ended.
template <typename T> ConnectableObservable<T> Observable<T>::Replay() const
{
    return ConnectableObservable<T>(*this, ReplaySubject<T>());
}

template <typename T> ConnectableObservable<T> Observable<T>::Replay(std::size_t bufferSize) const
{
    return ConnectableObservable<T>(*this, ReplaySubject<T>(bufferSize));
}

// One subscription to the source while anyone listens: connected by the first subscriber,
// disposed when the last leaves.
template <typename T> Observable<T> Observable<T>::Share() const
{
    return Publish().RefCount();
}

// As Share, but late subscribers hear every earlier value and the end. A source that has
// ended is not subscribed again.
template <typename T> Observable<T> Observable<T>::ShareReplay() const
{
    return Replay().RefCount();
}

} // namespace Engine
