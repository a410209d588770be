#include "engine/Tasks/WaitList.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Core/detail/GuardedCall.h"

#include <algorithm>
#include <utility>

namespace Engine
{

void Waiter::Register(std::coroutine_handle<> handle)
{
    _handle = handle;
    if (_conditionError) [[unlikely]]
    {
        _conditionError = nullptr;
    }
    FrameLoop::Current().Waiters().Add(*this, nullptr);
}

WaitList::~WaitList()
{
    for (auto* part : {&_head, &_incoming, &_scanned})
    {
        for (std::uint32_t i = 0; i < part->size; ++i)
        {
            if (auto* waiter = part->items[i].waiter)
            {
                waiter->_list = nullptr;
            }
        }
    }
}

void WaitList::Entries::Grow()
{
    capacity = std::max<std::uint32_t>(64, 2 * capacity);
    auto grown = std::make_unique<Entry[]>(capacity);
    std::copy(items.get(), items.get() + size, grown.get());
    items = std::move(grown);
}

void WaitList::Remove(WaitRegistration& waiter)
{
    if (&waiter == _checking) [[unlikely]]
    {
        _checking = nullptr;
    }
    Slot(waiter) = {nullptr, nullptr};
    waiter._list = nullptr;
    --_count;
    // Holes are closed once they outnumber the waiters, which keeps the list's size bounded
    // by twice the waiters however long no frame runs. A poll drops the holes it passes.
    if (++_holes > _count + 16 && !_polling)
    {
        Compact();
    }
}

std::coroutine_handle<> WaitList::Ask(Waiter& polled, bool& stays)
{
    _checking = &polled;
    std::exception_ptr conditionError;
    bool ready = false;
    try
    {
        ready = polled.IsReady();
    }
    catch (...)
    {
        conditionError = std::current_exception();
        ready = true;
    }
    if (!_checking) [[unlikely]]
    {
        // The condition ended its own wait (Remove emptied the slot); the waiter may be gone.
        return nullptr;
    }
    _checking = nullptr;
    if (!ready)
    {
        stays = true;
        return nullptr;
    }
    if (conditionError) [[unlikely]]
    {
        polled._conditionError = std::move(conditionError);
    }
    return polled._handle;
}

// The resumed coroutine may destroy the waiter; nothing touches it afterwards.
[[gnu::always_inline]] inline bool WaitList::Visit(Entry entry, bool due)
{
    auto handle = entry.handle;
    if (handle)
    {
        if (!due)
        {
            return true;
        }
    }
    else
    {
        if (!entry.waiter)
        {
            return false;
        }
        // Only a Waiter registers without its handle.
        bool stays = false;
        handle = Ask(*static_cast<Waiter*>(entry.waiter), stays);
        if (!handle)
        {
            return stays;
        }
    }
    entry.waiter->_list = nullptr;
    --_count;
    detail::GuardedCall(handle);
    return false;
}

void WaitList::Keep(Entry entry)
{
    entry.waiter->_part = HeadPart;
    entry.waiter->_index = _head.Push(entry);
}

void WaitList::Poll()
{
    _polling = true;
    // The incoming part is scanned as it is; registrations from here on go to a fresh one.
    std::swap(_scanned, _incoming);
    _incomingPart = _incomingPart == 1 ? 2 : 1;
    // The head first, compacted in place: a waiter that stays moves down to kept <= i.
    // Every next-frame wait in it registered before this frame began.
    const auto headSize = _head.size;
    auto* const head = _head.items.get();
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < headSize; ++i)
    {
        const auto entry = head[i];
        if (Visit(entry, true))
        {
            entry.waiter->_index = kept;
            head[kept++] = entry;
        }
    }
    _head.size = kept;
    // Then the waiters registered since the last poll; those it keeps join the head.
    // Nothing adds to the scanned part during the poll; removals only empty its entries.
    const auto scannedSize = _scanned.size;
    const auto dueEnd = std::min(_dueEnd, scannedSize);
    auto* const scanned = _scanned.items.get();
    for (std::uint32_t i = 0; i < dueEnd; ++i)
    {
        const auto entry = scanned[i];
        if (Visit(entry, true))
        {
            Keep(entry);
        }
    }
    for (std::uint32_t i = dueEnd; i < scannedSize; ++i)
    {
        const auto entry = scanned[i];
        if (Visit(entry, false))
        {
            Keep(entry);
        }
    }
    _scanned.size = 0;
    _holes = 0;
    _polling = false;
}

void WaitList::Compact()
{
    // Closes the holes of a part in place; returns how many of its first `mark` entries stay.
    auto compact = [](Entries& part, std::uint32_t mark)
    {
        std::uint32_t kept = 0;
        std::uint32_t keptBeforeMark = 0;
        for (std::uint32_t i = 0; i < part.size; ++i)
        {
            const auto entry = part.items[i];
            if (entry.waiter)
            {
                entry.waiter->_index = kept;
                part.items[kept++] = entry;
                keptBeforeMark += i < mark ? 1 : 0;
            }
        }
        part.size = kept;
        return keptBeforeMark;
    };
    compact(_head, 0);
    _dueEnd = compact(_incoming, _dueEnd);
    _holes = 0;
}

} // namespace Engine
