#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace Engine
{

class WaitList;

// Base of every awaiter that the frame loop resumes: its registration in the loop's wait
// list. An awaiter registers when its coroutine suspends; when its wait ends it is removed
// and its coroutine resumed. Destroying a registered awaiter (its coroutine frame was
// destroyed) removes it, so a destroyed coroutine is never resumed. A next-frame wait is
// resumed on the next frame as it is, without being asked (nor touched before its coroutine
// runs); a Waiter is polled.
class WaitRegistration
{
public:
    WaitRegistration(const WaitRegistration&) = delete;
    WaitRegistration& operator=(const WaitRegistration&) = delete;

    // Registers with the list, to be resumed on its next frame.
    [[gnu::always_inline]] inline void RegisterForNextFrame(std::coroutine_handle<> handle, WaitList& list);
    inline void Unregister();
    bool IsRegistered() const { return _list != nullptr; }

protected:
    WaitRegistration() = default;
    ~WaitRegistration() { Unregister(); }

private:
    friend class WaitList;
    WaitList* _list = nullptr;
    std::uint32_t _index = 0;
    std::uint8_t _part = 0;
};

// A polled awaiter: a delay, a condition. It is asked IsReady once per frame. When IsReady
// throws, the wait ends too: the coroutine is resumed and, in a task or routine, the
// exception is thrown from its co_await.
class Waiter : public WaitRegistration
{
public:
    Waiter() = default;
    virtual ~Waiter() = default;

    virtual bool IsReady() = 0;

    // Registers with the current frame loop's list, to be polled.
    void Register(std::coroutine_handle<> handle);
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
    std::exception_ptr _conditionError;
};

// The loop's list of registered waiters. Polling resumes the waiters whose wait ended in
// registration order; waiters registered during a poll are first polled on the next one. A
// next-frame wait ends on the first frame that begins after it registered. A condition may
// end any wait, its own included. Adding and removing cost constant time, and a poll touches
// each waiter once, so ending thousands of waits at once stays linear and a frame of
// next-frame waits costs little more than resuming the coroutines.
class WaitList
{
public:
    WaitList() = default;
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList();
    // A frame begins: the next-frame waits registered until now end in its poll.
    void BeginFrame() { _dueEnd = _incoming.size; }
    void Poll();
    std::size_t Count() const { return _count; }

private:
    friend class WaitRegistration;
    friend class Waiter;

    // A registered wait. A next-frame wait keeps its coroutine here, so the poll resumes it
    // without reading the waiter, which lives in that coroutine's frame; a polled one has no
    // handle here. A hole that a removed wait left is empty.
    struct Entry
    {
        WaitRegistration* waiter;
        std::coroutine_handle<> handle;
    };
    // A growable array of entries; a waiter knows its entry by index.
    struct Entries
    {
        std::unique_ptr<Entry[]> items;
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;

        [[gnu::always_inline]] std::uint32_t Push(Entry entry)
        {
            if (size == capacity) [[unlikely]]
            {
                Grow();
            }
            items[size] = entry;
            return size++;
        }
        void Grow();
    };

    // The list has two parts: the head, the waiters kept by the last poll, and the incoming
    // part, the waiters registered since that poll began. A poll scans the head, then the
    // incoming part, which it takes as a whole while new registrations go to a fresh one;
    // the waiters it keeps move into the head. The incoming part's mark alternates with each
    // poll, so a waiter's mark tells the part that is being scanned from the fresh one.
    static constexpr std::uint8_t HeadPart = 0;

    [[gnu::always_inline]] void Add(WaitRegistration& waiter, std::coroutine_handle<> handle)
    {
        waiter._part = _incomingPart;
        waiter._index = _incoming.Push({&waiter, handle});
        waiter._list = this;
        ++_count;
    }
    void Remove(WaitRegistration& waiter);
    Entry& Slot(const WaitRegistration& waiter)
    {
        if (waiter._part == _incomingPart)
        {
            return _incoming.items[waiter._index];
        }
        return waiter._part == HeadPart ? _head.items[waiter._index] : _scanned.items[waiter._index];
    }
    // Visits one entry of a poll; true when the waiter stays.
    bool Visit(Entry entry, bool due);
    // Asks a polled waiter: the coroutine to resume when its wait ended, else none, and
    // stays is set unless its condition ended the wait itself.
    [[gnu::noinline]] std::coroutine_handle<> Ask(Waiter& polled, bool& stays);
    void Keep(Entry entry);
    void Compact();

    Entries _head;
    Entries _incoming;
    // During a poll, the incoming part it took.
    Entries _scanned;
    // The next-frame waits of the incoming part before this index end in the coming poll.
    std::uint32_t _dueEnd = 0;
    std::uint32_t _holes = 0;
    std::uint8_t _incomingPart = 1;
    std::size_t _count = 0;
    bool _polling = false;
    // The waiter whose condition runs right now; emptied when the condition ends its wait
    // (it may destroy its own waiter), so the poll does not touch it afterwards.
    WaitRegistration* _checking = nullptr;
};

void WaitRegistration::RegisterForNextFrame(std::coroutine_handle<> handle, WaitList& list)
{
    list.Add(*this, handle);
}

void WaitRegistration::Unregister()
{
    if (_list)
    {
        _list->Remove(*this);
    }
}

} // namespace Engine
