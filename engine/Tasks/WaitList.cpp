#include "engine/Tasks/WaitList.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Core/detail/GuardedCall.h"

namespace Engine
{

Waiter::~Waiter()
{
    Unregister();
}

void Waiter::Register(std::coroutine_handle<> handle)
{
    _handle = handle;
    _conditionError = nullptr;
    FrameLoop::Current().Waiters().Add(*this);
}

void Waiter::Unregister()
{
    if (_list)
    {
        _list->Remove(*this);
    }
}

void Waiter::ThrowIfConditionFailed() const
{
    if (_conditionError)
    {
        std::rethrow_exception(_conditionError);
    }
}

WaitList::~WaitList()
{
    for (auto* waiter : _waiters)
    {
        if (waiter)
        {
            waiter->_list = nullptr;
        }
    }
}

void WaitList::Add(Waiter& waiter)
{
    // Holes left by removals are closed once they outnumber the waiters, which keeps the
    // list's size bounded by twice the waiters however long no frame runs.
    if (!_polling && _waiters.size() >= 2 * _count + 16)
    {
        Compact();
    }
    waiter._list = this;
    waiter._index = _waiters.size();
    _waiters.push_back(&waiter);
    ++_count;
}

void WaitList::Remove(Waiter& waiter)
{
    _waiters[waiter._index] = nullptr;
    waiter._list = nullptr;
    --_count;
}

void WaitList::Poll()
{
    _polling = true;
    const auto count = _waiters.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* waiter = _waiters[i];
        if (!waiter)
        {
            continue;
        }
        bool ready = false;
        try
        {
            ready = waiter->IsReady();
        }
        catch (...)
        {
            waiter->_conditionError = std::current_exception();
            ready = true;
        }
        if (!ready)
        {
            continue;
        }
        _waiters[i] = nullptr;
        waiter->_list = nullptr;
        --_count;
        // The resumed coroutine may destroy this waiter; nothing touches it afterwards.
        auto handle = waiter->_handle;
        detail::GuardedCall(handle);
    }
    _polling = false;
    Compact();
}

void WaitList::Compact()
{
    if (_waiters.size() == _count)
    {
        return;
    }
    std::size_t out = 0;
    for (auto* waiter : _waiters)
    {
        if (waiter)
        {
            waiter->_index = out;
            _waiters[out++] = waiter;
        }
    }
    _waiters.resize(out);
}

} // namespace Engine
