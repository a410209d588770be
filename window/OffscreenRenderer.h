#pragma once

#include "engine/Assets/Texture2D.h"

#include <filesystem>
#include <memory>

namespace Engine
{

// Draws what the loaded scenes show, as the window does, into a picture of the screen's size
// without a display (SDL's software renderer over a surface). Main thread only.
class OffscreenRenderer
{
public:
    // Throws std::runtime_error when SDL cannot make the surface or renderer.
    static std::shared_ptr<Texture2D> Render();
    // Render() written as a PNG file.
    static void WritePng(const std::filesystem::path& file);
};

// Writes the picture's PNG bytes to the file; throws std::runtime_error naming it on failure.
void WritePngFile(const Texture2D& picture, const std::filesystem::path& file);

} // namespace Engine
