/*
 * Advances a frame loop's clock and lets game code read it through static calls, which throw when
 * no loop is current.
 */
#include "engine/Core/Time.h"

#include "engine/Core/FrameLoop.h"

namespace Engine
{

void TimeState::Advance(float unscaledDelta)
{
    unscaledDeltaTime = unscaledDelta;
    // A delta of 0.5 at scale 0.5 gives 0.25; a scale set during a frame counts from the next
    // Advance.
    deltaTime = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    scaledTime += deltaTime;
    ++frameCount;
}

float Time::DeltaTime()
{
    return FrameLoop::Current().Clock().deltaTime;
}
float Time::UnscaledDeltaTime()
{
    return FrameLoop::Current().Clock().unscaledDeltaTime;
}
double Time::ScaledTime()
{
    return FrameLoop::Current().Clock().scaledTime;
}
double Time::UnscaledTime()
{
    return FrameLoop::Current().Clock().unscaledTime;
}
float Time::TimeScale()
{
    return FrameLoop::Current().Clock().timeScale;
}
long Time::FrameCount()
{
    return FrameLoop::Current().Clock().frameCount;
}

void Time::SetTimeScale(float scale)
{
    // A negative scale becomes 0, so scaled time pauses rather than running backwards.
    FrameLoop::Current().Clock().timeScale = scale < 0 ? 0 : scale;
}

} // namespace Engine
