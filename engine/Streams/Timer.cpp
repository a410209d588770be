/*
 * Builds the timer from a task made per subscription, so each subscriber waits out its own delay.
 */
#include "engine/Streams/Timer.h"

#include "engine/Tasks/Waits.h"

namespace Engine
{

namespace
{
Task<Unit> Elapse(double seconds)
{
    co_await Delay(seconds);
    co_return Unit{};
}
} // namespace

Observable<Unit> Timer(double seconds)
{
    return Observable<Unit>::FromTask([seconds] { return Elapse(seconds); });
}

} // namespace Engine
