#pragma once

#include <coroutine>
#include <cstddef>
#include <vector>

namespace Engine
{

class WaitList;

// Base of every awaiter that the frame loop polls: a delay, a condition, the next frame.
// A waiter registers when its coroutine suspends and is polled once per frame; when ready
// it is removed and its coroutine resumed. Destroying a registered waiter (its coroutine
// frame was destroyed) removes it, so a destroyed coroutine is never resumed.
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

private:
    friend class WaitList;
    std::coroutine_handle<> _handle;
    WaitList* _list = nullptr;
    std::size_t _index = 0;
};

// The loop's list of registered waiters. Polling resumes ready waiters in registration
// order; waiters registered during a poll are first polled on the next one.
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
    bool _hasHoles = false;
};

} // namespace Engine
