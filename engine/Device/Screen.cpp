/*
 * Keeps the size, safe area and orientation of the screen in a service of the current frame loop,
 * made on first use, so a new loop starts from the defaults whatever an earlier one had set.
 */
#include "engine/Device/Screen.h"

#include "engine/Core/FrameLoop.h"

#include <stdexcept>

namespace Engine
{

namespace
{
struct ScreenState
{
    // Service constructs its object from the loop, so the parameter is required though unused.
    explicit ScreenState(FrameLoop&) {}
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    Rect safeArea{0, 0, static_cast<float>(Screen::DefaultWidth), static_cast<float>(Screen::DefaultHeight)};
    DeviceOrientation orientation = DeviceOrientation::Unknown;

    bool SafeAreaIsWholeScreen() const
    {
        return safeArea == Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
};

ScreenState& State()
{
    return FrameLoop::Current().Service<ScreenState>();
}
} // namespace

int Screen::Width()
{
    return State().width;
}

int Screen::Height()
{
    return State().height;
}

void Screen::SetResolution(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        throw std::invalid_argument("Screen: the resolution must be positive");
    }
    auto& state = State();
    // Asked before the size changes, as the comparison needs the old one. Going from 1080 × 1920
    // to 720 × 1280, a full safe area becomes 720 × 1280 too, while a smaller one stays as set.
    const bool follow = state.SafeAreaIsWholeScreen();
    state.width = width;
    state.height = height;
    if (follow)
    {
        state.safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
}

Rect Screen::SafeArea()
{
    return State().safeArea;
}

void Screen::SetSafeArea(Rect safeArea)
{
    State().safeArea = safeArea;
}

DeviceOrientation Screen::Orientation()
{
    return State().orientation;
}

void Screen::SetOrientation(DeviceOrientation orientation)
{
    State().orientation = orientation;
}

} // namespace Engine
