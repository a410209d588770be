/*
 * Merges two streams by subscribing the same observer to each in turn, this stream first. The
 * callbacks of both subscriptions share one heap-allocated state, which holds their slots and
 * counts the sources still running. Values go straight through without touching that state; only
 * errors, completions and disposal use it.
 */
#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Streams/detail/SubscriptionSlot.h"

#include <array>
#include <memory>

namespace Engine
{

// Passes on the values of both streams as they come. Completes when both have completed;
// the first error fails it and disposes the other stream.
template <typename T> Observable<T> Observable<T>::Merge(Observable other) const
{
    auto first = *this;
    return Observable<T>(
        [first, other](const Observer<T>& observer)
        {
            struct State
            {
                std::array<detail::SubscriptionSlot, 2> sources;
                // Starts at 2 rather than counting up per subscription: if the first source
                // completes inside its own Subscribe, the count goes from 2 to 1 and the merged
                // stream stays open for the second.
                int running = 2;
                void DisposeAll()
                {
                    for (auto& source : sources)
                    {
                        source.Dispose();
                    }
                }
            };
            auto state = std::make_shared<State>();
            const Observable* streams[] = {&first, &other};
            // A first source that fails inside Subscribe stops the observer, so the second is then
            // not subscribed.
            for (std::size_t i = 0; i < 2 && !observer.IsStopped(); ++i)
            {
                state->sources[i].Set(
                    streams[i]->Subscribe(Observer<T>([observer](const T& value) { observer.OnNext(value); },
                                                      [observer, state](std::exception_ptr error)
                                                      {
                                                          // Both sources are let go before the observer hears
                                                          // the error.
                                                          state->DisposeAll();
                                                          observer.OnError(error);
                                                      },
                                                      [observer, state]
                                                      {
                                                          if (--state->running == 0)
                                                          {
                                                              observer.OnCompleted();
                                                          }
                                                      })));
            }
            return Disposable([state] { state->DisposeAll(); });
        });
}

} // namespace Engine
