/*
 * Works out how many pixels a canvas unit covers, from the screen size and the scaler's settings,
 * and whether a canvas is nested under another.
 */
#include "engine/UI/Canvas.h"

#include "engine/Device/Screen.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

float Canvas::ScaleFactor() const
{
    auto object = GameObject();
    auto scaler = object ? object->GetComponent<CanvasScaler>() : nullptr;
    if (!scaler || !scaler->Enabled())
    {
        return 1;
    }
    return scaler->ScaleFactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

bool Canvas::IsRootCanvas() const
{
    auto object = GameObject();
    if (!object)
    {
        return false;
    }
    // Enabled is not checked here, so even a disabled canvas above makes this one nested.
    for (auto parent = object->Parent(); parent; parent = parent->Parent())
    {
        if (parent->GetComponent<Canvas>())
        {
            return false;
        }
    }
    return true;
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const
{
    // A reference size of zero or less cannot be divided by, so it falls back to the constant
    // factor.
    if (_scaleMode != ScaleMode::ScaleWithScreenSize || _referenceResolution.x <= 0 ||
        _referenceResolution.y <= 0)
    {
        return _scaleFactor > 0 ? _scaleFactor : 1;
    }
    const float widthRatio = screenWidth / _referenceResolution.x;
    const float heightRatio = screenHeight / _referenceResolution.y;
    switch (_screenMatchMode)
    {
    case ScreenMatchMode::Expand:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel out: ratios 2 and 0.5 at match 0.5 give
    // 2^(0.5 - 0.5) = 1, where a plain average gives 1.25.
    return std::pow(2.0f, std::log2(widthRatio) * (1 - match) + std::log2(heightRatio) * match);
}

} // namespace Engine
