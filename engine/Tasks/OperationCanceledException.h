#pragma once

#include <stdexcept>

namespace Engine
{

// Thrown into a task or routine whose cancellation token was cancelled while it waited, and
// into the coroutine awaiting a task that was destroyed before it finished.
class OperationCanceledException : public std::runtime_error
{
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

} // namespace Engine
