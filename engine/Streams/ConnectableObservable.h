#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Streams/detail/SubscriptionSlot.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine
{

// A stream shared through a subject (Publish uses a Subject, Replay a ReplaySubject).
// Subscribing attaches to the subject; Connect subscribes the subject to the source once,
// whatever the number of subscribers, until the returned connection is disposed. Once the
// source has ended the subject holds everything it will ever give, so Connect does not
// subscribe to the source again.
//
// Main thread only. Values reach the subscribers in the subject's order (see Subject and
// ReplaySubject); connecting while connected returns the current connection.
template <typename T> class ConnectableObservable : public Observable<T>
{
public:
    template <typename SubjectHandle>
    ConnectableObservable(Observable<T> source, const SubjectHandle& subject)
        : Observable<T>(subject), _state(std::make_shared<State>(std::move(source), subject.AsObserver()))
    {
    }

    Disposable Connect() const
    {
        auto state = _state;
        if (state->connected)
        {
            return state->connection;
        }
        if (state->ended)
        {
            return Disposable();
        }
        const auto number = ++state->connectionNumber;
        auto slot = std::make_shared<detail::SubscriptionSlot>();
        std::weak_ptr<State> weak = state;
        state->connected = true;
        state->connection = Disposable(
            [weak, slot, number]
            {
                slot->Dispose();
                auto current = weak.lock();
                if (current && current->connectionNumber == number)
                {
                    current->connected = false;
                    current->connection = Disposable();
                }
            });
        auto connection = state->connection;
        const auto& subject = state->subject;
        slot->Set(state->source.Subscribe(Observer<T>([subject](const T& value) { subject.OnNext(value); },
                                                      [weak, subject](std::exception_ptr error)
                                                      {
                                                          MarkEnded(weak);
                                                          subject.OnError(error);
                                                      },
                                                      [weak, subject]
                                                      {
                                                          MarkEnded(weak);
                                                          subject.OnCompleted();
                                                      })));
        return connection;
    }

    // Connects when the first subscriber arrives and disposes the connection when the last
    // one leaves; a later first subscriber connects again.
    Observable<T> RefCount() const
    {
        struct Shared
        {
            explicit Shared(ConnectableObservable c) : connectable(std::move(c)) {}
            ConnectableObservable connectable;
            std::size_t subscribers = 0;
            Disposable connection;
        };
        auto shared = std::make_shared<Shared>(*this);
        return Observable<T>(
            [shared](const Observer<T>& observer)
            {
                // Attach before connecting, so the first subscriber hears the source from its start.
                auto subscription = shared->connectable.Subscribe(observer);
                if (++shared->subscribers == 1)
                {
                    shared->connection = shared->connectable.Connect();
                }
                return Disposable(
                    [shared, subscription]
                    {
                        subscription.Dispose();
                        if (--shared->subscribers == 0)
                        {
                            auto connection = std::exchange(shared->connection, Disposable());
                            connection.Dispose();
                        }
                    });
            });
    }

private:
    struct State
    {
        State(Observable<T> s, Observer<T> input) : source(std::move(s)), subject(std::move(input)) {}
        Observable<T> source;
        Observer<T> subject;
        Disposable connection;
        std::uint64_t connectionNumber = 0;
        bool connected = false;
        bool ended = false;
    };

    static void MarkEnded(const std::weak_ptr<State>& weak)
    {
        if (auto state = weak.lock())
        {
            state->ended = true;
        }
    }

    std::shared_ptr<State> _state;
};

} // namespace Engine
