#pragma once

#include "engine/Math/Vector2.h"
#include "engine/Scenes/Component.h"

namespace Engine
{

// How a canvas scales its contents with the screen.
class CanvasScaler : public Component
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2, // treated as a constant pixel size by the stand-in
    };
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight = 0, // blends the width and height ratios by the match value
        Expand = 1,             // the smaller ratio: the whole reference fits
        Shrink = 2,             // the larger ratio: the reference covers the screen
    };

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    float ConstantScaleFactor() const { return _scaleFactor; }
    void SetConstantScaleFactor(float factor) { _scaleFactor = factor; }

    // The factor for a screen of that size.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    Vector2 _referenceResolution{800, 600};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0;
    float _scaleFactor = 1;
};

} // namespace Engine
