/*
 * Manages the lifetime of a subscription's coroutine frame, whose handle passes from the
 * StreamDriver to the frame loop on Start. The promise and the Disposable share a link that tells
 * whether the frame may still be destroyed from outside.
 */
#include "engine/Streams/detail/StreamDriver.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Log/Log.h"

#include <exception>
#include <utility>

namespace Engine::detail
{

StreamDriver::promise_type::~promise_type()
{
    // A Disposable used while the frame is being torn down finds null and does not destroy it
    // twice.
    link->handle = nullptr;
    if (FrameLoop::HasCurrent())
    {
        FrameLoop::Current().ReleaseDetached(std::coroutine_handle<promise_type>::from_promise(*this));
    }
}

StreamDriver StreamDriver::promise_type::get_return_object()
{
    auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
    link->handle = handle;
    return StreamDriver(handle);
}

void StreamDriver::promise_type::unhandled_exception() noexcept
{
    Log::Exception(std::current_exception());
}

StreamDriver::StreamDriver(StreamDriver&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}

StreamDriver::~StreamDriver()
{
    // Never started: nothing else knows the frame.
    if (_handle)
    {
        _handle.destroy();
    }
}

Disposable StreamDriver::Start() &&
{
    auto handle = std::exchange(_handle, nullptr);
    // Taken before resume, as the promise may be gone afterwards.
    std::weak_ptr<Link> link = handle.promise().link;
    FrameLoop::Current().AdoptDetached(handle);
    // The coroutine may end, and free itself, before resume returns.
    handle.resume();
    return Disposable(
        [link]
        {
            auto current = link.lock();
            if (current && current->handle)
            {
                // Cleared first, so a nested dispose does nothing.
                std::exchange(current->handle, nullptr).destroy();
            }
        });
}

} // namespace Engine::detail
