#pragma once

#include "engine/Log/Log.h"
#include "engine/Streams/Disposable.h"
#include "engine/Streams/Observer.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::detail
{

// The multicast part every subject shares: its observers and how the subject ended.
//
// Events are delivered one at a time, in the order they were given: a value, an error or the
// completion given from inside a callback is queued and delivered once the current event has
// reached every observer, so every observer hears the subject's events in the same order.
// Each event goes to the observers present when it was given, in subscription order; an
// observer added later (also from inside a callback) first hears the next event. The list is
// marked and swept: an observer removed during delivery is marked and skipped, and marked
// entries are erased only once no delivery runs.
//
// An exception thrown by an observer's OnNext ends that value's delivery there (the later
// observers miss it) and propagates to the caller that started the delivery once the queued
// events have been delivered; an exception thrown by OnError or OnCompleted does not stop the
// end from reaching the others. When several throw, the first propagates and the others are
// logged. The list stays intact either way.
template <typename T> class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>>
{
public:
    bool IsDisposed() const { return _disposed; }
    // Ended by a terminal event or by Dispose: takes no more values.
    bool IsStopped() const { return _ending != Ending::None || _disposed; }
    bool HasObservers() const { return _live > 0; }

    // For an observer that arrives after the end: gives it the terminal event (nothing after
    // Dispose) and returns true, so it is not added.
    bool DeliverEnd(const Observer<T>& observer) const
    {
        if (_disposed)
        {
            return true;
        }
        switch (_ending)
        {
        case Ending::Completed:
            observer.OnCompleted();
            return true;
        case Ending::Failed:
            observer.OnError(_error);
            return true;
        case Ending::None:
            break;
        }
        return false;
    }

    Disposable Add(const Observer<T>& observer)
    {
        const auto id = _nextId++;
        _entries.push_back(Entry{id, observer, _nextEvent, false});
        ++_live;
        std::weak_ptr<SubjectCore> weak = this->shared_from_this();
        return Disposable(
            [weak, id]
            {
                if (auto core = weak.lock())
                {
                    core->Remove(id);
                }
            });
    }

    void OnNext(const T& value)
    {
        if (!IsStopped())
        {
            Give(Ending::None, &value, nullptr);
        }
    }

    void OnError(std::exception_ptr error)
    {
        if (IsStopped())
        {
            return;
        }
        _ending = Ending::Failed;
        _error = error;
        Give(Ending::Failed, nullptr, error);
    }

    void OnCompleted()
    {
        if (IsStopped())
        {
            return;
        }
        _ending = Ending::Completed;
        Give(Ending::Completed, nullptr, nullptr);
    }

    // Drops every observer without a terminal event, and what was still queued.
    void Dispose()
    {
        _disposed = true;
        _queue.clear();
        RemoveAll();
    }

private:
    enum class Ending
    {
        None,
        Completed,
        Failed,
    };

    // An event given while another is being delivered, kept until its turn.
    struct Event
    {
        Ending kind; // None for a value
        std::optional<T> value;
        std::exception_ptr error;
        std::uint64_t number;
    };

    struct Entry
    {
        std::uint64_t id;
        Observer<T> observer;
        // The number of the first event it hears.
        std::uint64_t since;
        bool removed;
    };

    // Keeps the first exception of a delivery to rethrow and logs the later ones.
    struct FirstError
    {
        std::exception_ptr first;
        void Keep(std::exception_ptr error)
        {
            if (first)
            {
                Log::Exception(error);
            }
            else
            {
                first = error;
            }
        }
        void Rethrow() const
        {
            if (first)
            {
                std::rethrow_exception(first);
            }
        }
    };

    void Give(Ending kind, const T* value, std::exception_ptr error)
    {
        const auto number = _nextEvent++;
        if (_delivering)
        {
            _queue.push_back(Event{kind, value ? std::optional<T>(*value) : std::nullopt, error, number});
            return;
        }
        // A callback may drop the last outside reference to the subject.
        auto self = this->shared_from_this();
        struct Delivering
        {
            SubjectCore& core;
            explicit Delivering(SubjectCore& c) : core(c) { core._delivering = true; }
            ~Delivering()
            {
                core._delivering = false;
                core.Sweep();
            }
        } delivering(*this);
        FirstError errors;
        try
        {
            Deliver(kind, value, error, number);
        }
        catch (...)
        {
            errors.Keep(std::current_exception());
        }
        while (!_queue.empty())
        {
            auto next = std::move(_queue.front());
            _queue.pop_front();
            try
            {
                Deliver(next.kind, next.value ? &*next.value : nullptr, next.error, next.number);
            }
            catch (...)
            {
                errors.Keep(std::current_exception());
            }
        }
        errors.Rethrow();
    }

    void Deliver(Ending kind, const T* value, std::exception_ptr error, std::uint64_t number)
    {
        // Entries are only erased by Sweep, which waits for the delivery; entries appended by
        // a callback hear later events only. The vector may reallocate, so it is indexed
        // afresh each time.
        if (kind == Ending::None)
        {
            for (std::size_t i = 0; i < _entries.size() && _entries[i].since <= number; ++i)
            {
                if (!_entries[i].removed)
                {
                    _entries[i].observer.OnNext(*value);
                }
            }
            return;
        }
        FirstError errors;
        for (std::size_t i = 0; i < _entries.size() && _entries[i].since <= number; ++i)
        {
            if (_entries[i].removed)
            {
                continue;
            }
            try
            {
                if (kind == Ending::Failed)
                {
                    _entries[i].observer.OnError(error);
                }
                else
                {
                    _entries[i].observer.OnCompleted();
                }
            }
            catch (...)
            {
                errors.Keep(std::current_exception());
            }
        }
        RemoveAll();
        errors.Rethrow();
    }

    void Remove(std::uint64_t id)
    {
        // Ids grow with every Add and entries keep their order, so the list is sorted by id.
        auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                   [](const Entry& entry, std::uint64_t key) { return entry.id < key; });
        if (it == _entries.end() || it->id != id || it->removed)
        {
            return;
        }
        it->removed = true;
        --_live;
        _hasRemoved = true;
        // Sweeping once the marked entries are as many as the live ones keeps removal linear
        // overall, also when thousands of subscriptions end one after another.
        if (_entries.size() - _live > _live)
        {
            Sweep();
        }
    }

    void RemoveAll()
    {
        for (auto& entry : _entries)
        {
            entry.removed = true;
        }
        _live = 0;
        _hasRemoved = true;
        Sweep();
    }

    void Sweep()
    {
        if (_hasRemoved && !_delivering)
        {
            std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
            _hasRemoved = false;
        }
    }

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    std::size_t _live = 0;
    std::deque<Event> _queue;
    // Events are numbered in the order they are given; the next one gets _nextEvent.
    std::uint64_t _nextEvent = 0;
    bool _delivering = false;
    bool _hasRemoved = false;
    Ending _ending = Ending::None;
    std::exception_ptr _error;
    bool _disposed = false;
};

// An observer that feeds a subject handle (Subject, BehaviorSubject, ReplaySubject).
template <typename T, typename SubjectHandle> Observer<T> ObserverFor(const SubjectHandle& subject)
{
    return Observer<T>([subject](const T& value) { subject.OnNext(value); },
                       [subject](std::exception_ptr error) { subject.OnError(error); },
                       [subject] { subject.OnCompleted(); });
}

} // namespace Engine::detail
