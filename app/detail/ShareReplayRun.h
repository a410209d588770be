#pragma once

#include "engine/Streams/Disposable.h"
#include "engine/Streams/Observable.h"
#include "engine/Streams/Observer.h"
#include "engine/Streams/ReplaySubject.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

namespace ZQ::SceneLoom::detail
{

// Shares one run of the source among its subscribers and replays what the run has given to
// each later one, also after the run has ended (an ended run is never subscribed again).
// When the last subscriber leaves before the run has ended, the run is cancelled and its
// record goes with it, so the next subscriber starts a new run and hears only that one.
// Main thread only.
template <typename T> Engine::Observable<T> ShareReplayRun(Engine::Observable<T> source)
{
    struct State
    {
        explicit State(Engine::Observable<T> s) : source(std::move(s)) {}
        Engine::Observable<T> source;
        std::optional<Engine::ReplaySubject<T>> record;
        Engine::Disposable run;
        std::size_t subscribers = 0;
        bool ended = false;
    };
    auto state = std::make_shared<State>(std::move(source));
    return Engine::Observable<T>(
        [state](const Engine::Observer<T>& observer)
        {
            if (!state->record)
            {
                state->record.emplace();
            }
            const auto record = *state->record;
            // Attach before the run starts, so the first subscriber hears it from its start.
            auto subscription = record.Subscribe(observer);
            if (++state->subscribers == 1 && !state->ended)
            {
                std::weak_ptr<State> weak = state;
                const auto markEnded = [weak]
                {
                    if (auto current = weak.lock())
                    {
                        current->ended = true;
                    }
                };
                state->run = state->source.Subscribe(
                    Engine::Observer<T>([record](const T& value) { record.OnNext(value); },
                                        [record, markEnded](std::exception_ptr error)
                                        {
                                            markEnded();
                                            record.OnError(error);
                                        },
                                        [record, markEnded]
                                        {
                                            markEnded();
                                            record.OnCompleted();
                                        }));
            }
            return Engine::Disposable(
                [state, subscription]
                {
                    subscription.Dispose();
                    if (--state->subscribers == 0 && !state->ended)
                    {
                        auto run = std::exchange(state->run, Engine::Disposable());
                        run.Dispose();
                        state->record.reset();
                    }
                });
        });
}

} // namespace ZQ::SceneLoom::detail
