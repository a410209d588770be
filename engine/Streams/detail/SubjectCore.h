#pragma once

#include "engine/Streams/Disposable.h"
#include "engine/Streams/Observer.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace Engine::detail
{

// The multicast part every subject shares: its observers and how the subject ended.
//
// The observer list is marked and swept: an emission walks the observers present when it
// began, in subscription order; an observer removed meanwhile (by itself or by another) is
// marked and skipped, and marked entries are erased only once no emission runs. An observer
// added during an emission first hears the next one. An exception thrown by an observer
// ends the current emission there and propagates to the caller; the list stays intact.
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
        _entries.push_back(Entry{id, observer, false});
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
            ForEach([&value](const Observer<T>& observer) { observer.OnNext(value); });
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
        ForEach([&error](const Observer<T>& observer) { observer.OnError(error); });
        RemoveAll();
    }

    void OnCompleted()
    {
        if (IsStopped())
        {
            return;
        }
        _ending = Ending::Completed;
        ForEach([](const Observer<T>& observer) { observer.OnCompleted(); });
        RemoveAll();
    }

    // Drops every observer without a terminal event.
    void Dispose()
    {
        _disposed = true;
        RemoveAll();
    }

private:
    enum class Ending
    {
        None,
        Completed,
        Failed,
    };

    struct Entry
    {
        std::uint64_t id;
        Observer<T> observer;
        bool removed;
    };

    template <typename Call> void ForEach(const Call& call)
    {
        // A callback may drop the last outside reference to the subject.
        auto self = this->shared_from_this();
        struct Running
        {
            SubjectCore& core;
            explicit Running(SubjectCore& c) : core(c) { ++core._running; }
            ~Running()
            {
                if (--core._running == 0)
                {
                    core.Sweep();
                }
            }
        } running(*this);
        // Entries are only erased by Sweep, which waits for this loop; entries appended by a
        // callback lie beyond count. The vector may reallocate, so index it afresh each time.
        const auto count = _entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!_entries[i].removed)
            {
                call(_entries[i].observer);
            }
        }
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
        if (_running > 0)
        {
            _hasRemoved = true;
        }
        else
        {
            _entries.erase(it);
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
        if (_hasRemoved && _running == 0)
        {
            std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
            _hasRemoved = false;
        }
    }

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    std::size_t _live = 0;
    int _running = 0;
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
