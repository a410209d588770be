#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Streams/detail/SubjectCore.h"

namespace Engine
{

// A subject that holds a value: it starts with the given one, keeps the latest, and hands
// it to each new subscriber at once, then every later value. Copies share one subject. A
// subscriber that arrives after the end gets only the terminal event.
//
// Main thread only, with the same ordering and re-entrancy rules as Subject: the current
// value reaches a new subscriber inside Subscribe, before any value emitted afterwards; when
// that first delivery throws, the subscriber is removed again and Subscribe rethrows.
// Value() keeps answering the last value after the end or Dispose.
template <typename T> class BehaviorSubject : public Observable<T>
{
public:
    explicit BehaviorSubject(T initial) : BehaviorSubject(std::make_shared<State>(std::move(initial))) {}

    T Value() const { return _state->value; }

    void OnNext(const T& value) const
    {
        if (_state->IsStopped())
        {
            return;
        }
        _state->value = value;
        _state->OnNext(value);
    }
    void OnError(std::exception_ptr error) const { _state->OnError(error); }
    void OnCompleted() const { _state->OnCompleted(); }
    void Dispose() const { _state->Dispose(); }

    bool HasObservers() const { return _state->HasObservers(); }
    Observer<T> AsObserver() const { return detail::ObserverFor<T>(*this); }

private:
    struct State : detail::SubjectCore<T>
    {
        explicit State(T initial) : value(std::move(initial)) {}
        T value;
    };

    explicit BehaviorSubject(std::shared_ptr<State> state)
        : Observable<T>(
              [state](const Observer<T>& observer)
              {
                  if (state->DeliverEnd(observer))
                  {
                      return Disposable();
                  }
                  // Added first, so a value emitted from inside the callback below reaches it too.
                  auto subscription = state->Add(observer);
                  const T current = state->value;
                  try
                  {
                      observer.OnNext(current);
                  }
                  catch (...)
                  {
                      // The caller gets no Disposable to end it with: nothing stays attached.
                      subscription.Dispose();
                      throw;
                  }
                  return subscription;
              }),
          _state(std::move(state))
    {
    }

    std::shared_ptr<State> _state;
};

} // namespace Engine
