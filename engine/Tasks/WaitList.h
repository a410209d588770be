#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace Engine
{

class WaitList;

// Base of every awaiter that the frame loop polls: a delay, a condition, the next frame.
// A waiter registers when its coroutine suspends and is polled once per frame; when ready
// it is removed and its coroutine resumed. Destroying a registered waiter (its coroutine
// frame was destroyed) removes it, so a destroyed coroutine is never resumed. When IsReady
// throws, the wait ends too: the coroutine is resumed and, in a task or routine, the
// exception is thrown from its co_await.
class Waiter
{
public:
    Waiter() = default;
    virtual ~Waiter() { Unregister(); }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    virtual bool IsReady() = 0;

    // Registers with the current frame loop's list, or with the given one.
    void Register(std::coroutine_handle<> handle);
    inline void Register(std::coroutine_handle<> handle, WaitList& list);
    // A wait that ends at a known frame says so before it registers: the poll then compares
    // the frame count itself instead of calling IsReady.
    void SetReadyFrame(long frame) { _readyFrame = frame; }
    inline void Unregister();
    bool IsRegistered() const { return _list != nullptr; }
    // Throws what IsReady threw when the wait ended that way.
    void ThrowIfConditionFailed() const
    {
        if (_conditionError) [[unlikely]]
        {
            std::rethrow_exception(_conditionError);
        }
    }

private:
    friend class WaitList;
    std::coroutine_handle<> _handle;
    WaitList* _list = nullptr;
    long _readyFrame = -1;
    std::uint32_t _index = 0;
    std::uint8_t _part = 0;
    std::exception_ptr _conditionError;
};

// The loop's list of registered waiters. Polling resumes ready waiters in registration
// order; waiters registered during a poll are first polled on the next one. A condition may
// end any wait, its own included. Adding and removing cost constant time, and a poll touches
// each waiter once, so ending thousands of waits at once stays linear and a frame of
// next-frame waits costs little more than resuming the coroutines.
class WaitList
{
public:
    ~WaitList();
    void Add(Waiter& waiter)
    {
        if (_polling)
        {
            waiter._part = _incomingPart;
            waiter._index = static_cast<std::uint32_t>(_incoming.size());
            _incoming.push_back(&waiter);
        }
        else
        {
            // Holes left by removals are closed once they outnumber the waiters, which keeps
            // the list's size bounded by twice the waiters however long no frame runs.
            if (_waiters.size() >= 2 * _count + 16) [[unlikely]]
            {
                Compact();
            }
            waiter._part = _tailPart;
            waiter._index = static_cast<std::uint32_t>(_waiters.size() - _tailStart);
            _waiters.push_back(&waiter);
        }
        waiter._list = this;
        ++_count;
    }
    void Remove(Waiter& waiter)
    {
        if (&waiter == _checking) [[unlikely]]
        {
            _checking = nullptr;
        }
        Slot(waiter) = nullptr;
        waiter._list = nullptr;
        --_count;
    }
    void Poll();
    std::size_t Count() const { return _count; }

private:
    // The list is made of parts: the head, whose waiters stand at their index, then the tail
    // of the waiters registered during the last poll or since, which stand at their index
    // from _tailStart (so a poll hands them over without touching them), and, during a poll,
    // the incoming ones. The tail and the incoming part swap their two marks at the end of
    // each poll: by then no waiter carries the tail's old mark, every one was polled.
    static constexpr std::uint8_t HeadPart = 0;

    Waiter*& Slot(const Waiter& waiter)
    {
        if (waiter._part == _tailPart)
        {
            return _waiters[_tailStart + waiter._index];
        }
        if (waiter._part == _incomingPart)
        {
            return _incoming[waiter._index];
        }
        return _waiters[waiter._index];
    }
    void Compact();

    std::vector<Waiter*> _waiters;
    std::vector<Waiter*> _incoming;
    std::size_t _tailStart = 0;
    std::uint8_t _tailPart = 1;
    std::uint8_t _incomingPart = 2;
    std::size_t _count = 0;
    bool _polling = false;
    // The waiter whose condition runs right now; emptied when the condition ends its wait
    // (it may destroy its own waiter), so the poll does not touch it afterwards.
    Waiter* _checking = nullptr;
};

void Waiter::Register(std::coroutine_handle<> handle, WaitList& list)
{
    _handle = handle;
    if (_conditionError) [[unlikely]]
    {
        _conditionError = nullptr;
    }
    list.Add(*this);
}

void Waiter::Unregister()
{
    if (_list)
    {
        _list->Remove(*this);
    }
}

} // namespace Engine
