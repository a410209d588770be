#pragma once

#include "engine/Math/Color.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/LayerMask.h"

namespace Engine
{

// What a camera does to the picture before it draws.
enum class CameraClearFlags
{
    Skybox = 1,     // drawn as the background colour by the stand-in
    SolidColor = 2, // fills with the background colour
    Depth = 3,      // keeps the picture (clears depth only)
    Nothing = 4,    // keeps the picture
};

// A camera: cameras draw in order of depth (lowest first), each clearing as its flags say and
// drawing the objects on the layers of its culling mask: the canvases that render through it
// and the line renderers. The stand-in's cameras map world units 1:1 to screen pixels from
// the bottom left. Main thread only.
class Camera : public Component
{
public:
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }

private:
    float _depth = 0;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor = Color::FromBytes(49, 77, 121);
    int _cullingMask = LayerMask::Everything;
};

} // namespace Engine
