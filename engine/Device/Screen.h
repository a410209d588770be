#pragma once

#include "engine/Math/Rect.h"

namespace Engine
{

// How the device is held, as its sensors report it; Unknown (0) when they report nothing.
enum class DeviceOrientation
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// The screen of the current frame loop: its size in pixels, the safe area (the part not
// covered by notches and rounded corners, in pixels from the bottom left) and the device's
// orientation. The platform layer (the window backend) sets them; tests set them directly.
// Each loop starts with a 1080 × 1920 portrait screen whose safe area is the whole screen
// and an unknown orientation. Main thread only.
class Screen
{
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int Width();
    static int Height();
    // Changes the size; a safe area that was the whole screen follows it.
    static void SetResolution(int width, int height);

    static Rect SafeArea();
    static void SetSafeArea(Rect safeArea);

    static DeviceOrientation Orientation();
    static void SetOrientation(DeviceOrientation orientation);
};

} // namespace Engine
