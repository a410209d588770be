/*
 * Delayed and conditional waits that end early on cancellation: a cancelled token counts as ready,
 * and await_resume then throws for it.
 */
#include "engine/Tasks/Waits.h"

#include "engine/Core/Time.h"

namespace Engine
{

Delay::Delay(double seconds, CancellationToken token) : _seconds(seconds), _token(std::move(token)) {}

bool Delay::await_ready() const
{
    return _token.IsCancellationRequested() || _seconds <= 0;
}

void Delay::await_suspend(std::coroutine_handle<> handle)
{
    // The due time is set at suspension, not at construction, so a Delay built early still waits
    // its full length from the co_await.
    _due = Time::ScaledTime() + _seconds;
    Register(handle);
}

void Delay::await_resume() const
{
    _token.ThrowIfCancellationRequested();
}

// Frame deltas are single-precision; the tolerance keeps 60 steps of 1/60 s equal to 1 s.
bool Delay::IsReady()
{
    return _token.IsCancellationRequested() || Time::ScaledTime() >= _due - 1e-6;
}

WaitUntil::WaitUntil(std::function<bool()> condition, CancellationToken token)
    : _condition(std::move(condition)), _token(std::move(token))
{
}

bool WaitUntil::await_ready()
{
    return _token.IsCancellationRequested() || _condition();
}

void WaitUntil::await_suspend(std::coroutine_handle<> handle)
{
    Register(handle);
}

void WaitUntil::await_resume() const
{
    _token.ThrowIfCancellationRequested();
}

bool WaitUntil::IsReady()
{
    // The token is tested first, so a cancelled wait ends without calling the condition again.
    return _token.IsCancellationRequested() || _condition();
}

} // namespace Engine
