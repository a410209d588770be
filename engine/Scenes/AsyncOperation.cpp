/*
 * Holds completion callbacks until Complete runs them; one added afterwards runs directly inside
 * OnCompleted.
 */
#include "engine/Scenes/AsyncOperation.h"

#include "engine/Core/detail/GuardedCall.h"

namespace Engine
{

void AsyncOperation::OnCompleted(std::function<void()> callback)
{
    if (_isDone)
    {
        callback();
    }
    else
    {
        _completed.push_back(std::move(callback));
    }
}

WaitUntil AsyncOperation::operator co_await() const
{
    return WaitUntil([self = shared_from_this()] { return self->IsDone(); });
}

void AsyncOperation::Complete()
{
    _isDone = true;
    _progress = 1;
    // Moved out first, so a callback that calls OnCompleted cannot disturb this loop; it sees
    // _isDone and runs at once.
    auto callbacks = std::move(_completed);
    _completed.clear();
    for (auto& callback : callbacks)
    {
        detail::GuardedCall(callback);
    }
}

} // namespace Engine
