#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Streams/detail/SubjectCore.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>

namespace Engine
{

// A subject that records what it is given — every value, or the last bufferSize values —
// and replays the record, then the terminal event if there was one, to each new subscriber
// before it hears anything live. Copies share one subject.
//
// Main thread only, with the same ordering and re-entrancy rules as Subject. The replay
// runs inside Subscribe, in emission order; a value emitted from inside a replay callback is
// recorded and reaches the new subscriber in its turn, so it sees every value exactly once.
// After Dispose the record is dropped and new subscribers hear nothing.
template <typename T> class ReplaySubject : public Observable<T>
{
public:
    ReplaySubject() : ReplaySubject(std::make_shared<State>(std::nullopt)) {}
    explicit ReplaySubject(std::size_t bufferSize) : ReplaySubject(std::make_shared<State>(bufferSize)) {}

    void OnNext(const T& value) const
    {
        auto& state = *_state;
        if (state.IsStopped())
        {
            return;
        }
        state.record.push_back(value);
        if (state.bufferSize && state.record.size() > *state.bufferSize)
        {
            state.record.pop_front();
            ++state.firstNumber;
        }
        state.OnNext(value);
    }
    void OnError(std::exception_ptr error) const { _state->OnError(error); }
    void OnCompleted() const { _state->OnCompleted(); }
    void Dispose() const
    {
        _state->Dispose();
        _state->record.clear();
    }

    bool HasObservers() const { return _state->HasObservers(); }
    Observer<T> AsObserver() const { return detail::ObserverFor<T>(*this); }

private:
    struct State : detail::SubjectCore<T>
    {
        explicit State(std::optional<std::size_t> size) : bufferSize(size) {}
        std::optional<std::size_t> bufferSize;
        std::deque<T> record;
        // The emission number of record.front(); values dropped from the front raise it.
        std::uint64_t firstNumber = 0;
    };

    static Disposable Replay(const std::shared_ptr<State>& state, const Observer<T>& observer)
    {
        if (state->IsDisposed())
        {
            return Disposable();
        }
        // Walks by emission number, not by position: a callback may append to the record or
        // push old values out of it.
        for (std::uint64_t number = state->firstNumber; !observer.IsStopped(); ++number)
        {
            number = std::max(number, state->firstNumber);
            if (number >= state->firstNumber + state->record.size())
            {
                break;
            }
            const T value = state->record[number - state->firstNumber];
            observer.OnNext(value);
        }
        if (observer.IsStopped() || state->DeliverEnd(observer))
        {
            return Disposable();
        }
        return state->Add(observer);
    }

    explicit ReplaySubject(std::shared_ptr<State> state)
        : Observable<T>([state](const Observer<T>& observer) { return Replay(state, observer); }),
          _state(std::move(state))
    {
    }

    std::shared_ptr<State> _state;
};

} // namespace Engine
