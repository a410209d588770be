#pragma once

#include "engine/Assets/Texture2D.h"

#include <filesystem>
#include <memory>

namespace Engine
{

// Draws what the loaded scenes show, as the window does, into a picture of the screen's size
// (or of that size times a scale, as a window of that scale shows it) without a display (SDL's
// software renderer over a surface). A renderer kept from frame to frame keeps the textures,
// fonts and texts it made, as a window does; Render() makes one for a single picture. Main
// thread only.
class OffscreenRenderer
{
public:
    // Throws std::runtime_error when SDL cannot make the surface or renderer, or for a scale
    // that leaves no pixel.
    explicit OffscreenRenderer(float scale = 1);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Paints the loaded scenes now.
    void Draw();
    // The picture of the last Draw (opaque).
    std::shared_ptr<Texture2D> Picture() const;

    // One picture drawn by a renderer of its own.
    static std::shared_ptr<Texture2D> Render();
    // Render() written as a PNG file.
    static void WritePng(const std::filesystem::path& file);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Writes the picture's PNG bytes to the file; throws std::runtime_error naming it on failure.
void WritePngFile(const Texture2D& picture, const std::filesystem::path& file);

} // namespace Engine
