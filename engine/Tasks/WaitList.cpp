#include "engine/Tasks/WaitList.h"

#include "engine/Core/FrameLoop.h"

namespace Engine
{

Waiter::~Waiter()
{
    Unregister();
}

void Waiter::Register(std::coroutine_handle<> handle)
{
    _handle = handle;
    FrameLoop::Current().Waiters().Add(*this);
}

void Waiter::Unregister()
{
    if (_list)
    {
        _list->Remove(*this);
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
    _hasHoles = true;
    if (!_polling)
    {
        Compact();
    }
}

void WaitList::Poll()
{
    _polling = true;
    const auto count = _waiters.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* waiter = _waiters[i];
        if (!waiter || !waiter->IsReady())
        {
            continue;
        }
        _waiters[i] = nullptr;
        waiter->_list = nullptr;
        --_count;
        _hasHoles = true;
        // The resumed coroutine may destroy this waiter; nothing touches it afterwards.
        waiter->_handle.resume();
    }
    _polling = false;
    Compact();
}

void WaitList::Compact()
{
    if (!_hasHoles)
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
    _hasHoles = false;
}

} // namespace Engine
