#include "engine/Tasks/WaitList.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Core/detail/GuardedCall.h"

namespace Engine
{

void Waiter::Register(std::coroutine_handle<> handle)
{
    Register(handle, FrameLoop::Current().Waiters());
}

WaitList::~WaitList()
{
    for (auto* list : {&_waiters, &_incoming})
    {
        for (auto* waiter : *list)
        {
            if (waiter)
            {
                waiter->_list = nullptr;
            }
        }
    }
}

void WaitList::Poll()
{
    _polling = true;
    // Compacts as it goes: a waiter that stays moves down into the head. One removed
    // meanwhile leaves a hole wherever it stands by then.
    const auto frame = FrameLoop::Current().Clock().frameCount;
    const auto count = _waiters.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* waiter = _waiters[i];
        if (!waiter)
        {
            continue;
        }
        bool ready = false;
        if (waiter->_readyFrame >= 0)
        {
            ready = frame >= waiter->_readyFrame;
        }
        else
        {
            _checking = waiter;
            std::exception_ptr conditionError;
            try
            {
                ready = waiter->IsReady();
            }
            catch (...)
            {
                conditionError = std::current_exception();
                ready = true;
            }
            if (!_checking) [[unlikely]]
            {
                // The condition ended its own wait (Remove emptied the slot); the waiter may be gone.
                continue;
            }
            _checking = nullptr;
            if (conditionError) [[unlikely]]
            {
                waiter->_conditionError = std::move(conditionError);
            }
        }
        // Slot i is read no more: a waiter that stays moves to kept <= i, later ones stand beyond.
        if (!ready)
        {
            waiter->_part = HeadPart;
            waiter->_index = static_cast<std::uint32_t>(kept);
            _waiters[kept++] = waiter;
            continue;
        }
        waiter->_list = nullptr;
        --_count;
        // The resumed coroutine may destroy this waiter; nothing touches it afterwards.
        auto handle = waiter->_handle;
        detail::GuardedCall(handle);
    }
    // The incoming waiters become the tail as they are.
    _waiters.resize(kept);
    if (kept == 0)
    {
        _waiters.swap(_incoming);
    }
    else
    {
        _waiters.insert(_waiters.end(), _incoming.begin(), _incoming.end());
    }
    _incoming.clear();
    _tailStart = kept;
    std::swap(_tailPart, _incomingPart);
    _polling = false;
}

void WaitList::Compact()
{
    std::size_t kept = 0;
    for (auto* waiter : _waiters)
    {
        if (waiter)
        {
            waiter->_part = HeadPart;
            waiter->_index = static_cast<std::uint32_t>(kept);
            _waiters[kept++] = waiter;
        }
    }
    _waiters.resize(kept);
    _tailStart = kept;
}

} // namespace Engine
