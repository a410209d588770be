#pragma once

namespace Engine
{

// Frame time of the current frame loop. Scaled time advances by delta × time scale, so a
// time scale of 0 pauses it; unscaled time always advances by the frame's real delta.
// Read and written on the main thread only.
class Time
{
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double ScaledTime();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();
};

// The clock state a frame loop owns and advances at the start of every frame.
struct TimeState
{
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double scaledTime = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    long frameCount = 0;

    void Advance(float unscaledDelta);
};

} // namespace Engine
