#pragma once

#include <coroutine>
#include <cstddef>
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
    virtual ~Waiter();
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    virtual bool IsReady() = 0;

    void Register(std::coroutine_handle<> handle);
    void Unregister();
    bool IsRegistered() const { return _list != nullptr; }
    // Throws what IsReady threw when the wait ended that way.
    void ThrowIfConditionFailed() const;

private:
    friend class WaitList;
    std::coroutine_handle<> _handle;
    WaitList* _list = nullptr;
    std::size_t _index = 0;
    std::exception_ptr _conditionError;
};

// The loop's list of registered waiters. Polling resumes ready waiters in registration
// order; waiters registered during a poll are first polled on the next one. Adding and
// removing cost constant time on average, so ending thousands of waits at once stays linear.
class WaitList
{
public:
    ~WaitList();
    void Add(Waiter& waiter);
    void Remove(Waiter& waiter);
    void Poll();
    std::size_t Count() const { return _count; }

private:
    void Compact();
    std::vector<Waiter*> _waiters;
    std::size_t _count = 0;
    bool _polling = false;
};

} // namespace Engine
