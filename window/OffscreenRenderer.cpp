/*
 * Paints the loaded scenes into memory through SDL's software renderer and hands the result out as
 * a texture or a PNG file. The constructor stacks three things in order: a surface that holds the
 * pixels, a renderer that draws into it, and a painter that draws with that renderer. Draw leaves
 * its result in the surface and Picture copies it out, so Picture shows whatever the last Draw
 * left there. The static helpers run that chain once with a short-lived renderer.
 */
#include "window/OffscreenRenderer.h"

#include "window/detail/Painter.h"

#include "engine/Device/Screen.h"
#include "engine/UI/DrawList.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Engine
{

using detail::Sdl;

struct OffscreenRenderer::Impl
{
    int width = 0;
    int height = 0;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<detail::Painter> painter;

    // Goes in the reverse order of creation: the painter's textures belong to the renderer, and
    // the renderer draws into the surface. The null checks matter when the constructor throws
    // halfway, since _impl is already built by then and is still destroyed.
    ~Impl()
    {
        painter.reset();
        if (renderer)
        {
            Sdl().SDL_DestroyRenderer(renderer);
        }
        if (surface)
        {
            Sdl().SDL_FreeSurface(surface);
        }
    }
};

OffscreenRenderer::OffscreenRenderer(float scale) : _impl(std::make_unique<Impl>())
{
    auto& impl = *_impl;
    // The cast cuts off the fraction: a screen width of 1001 at scale 0.5 gives 500.
    impl.width = static_cast<int>(static_cast<float>(Screen::Width()) * scale);
    impl.height = static_cast<int>(static_cast<float>(Screen::Height()) * scale);
    if (impl.width < 1 || impl.height < 1)
    {
        throw std::runtime_error(fmt::format("OffscreenRenderer: a scale of {} leaves no picture", scale));
    }
    impl.surface = Sdl().SDL_CreateRGBSurfaceWithFormat(0, impl.width, impl.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl.surface)
    {
        throw std::runtime_error(fmt::format("OffscreenRenderer: cannot make a {}x{} surface: {}", impl.width,
                                             impl.height, Sdl().SDL_GetError()));
    }
    impl.renderer = Sdl().SDL_CreateSoftwareRenderer(impl.surface);
    if (!impl.renderer)
    {
        throw std::runtime_error(fmt::format("OffscreenRenderer: no software renderer: {}", Sdl().SDL_GetError()));
    }
    // The painter works in screen pixels; the renderer scales them to the picture as a window's does.
    Sdl().SDL_RenderSetLogicalSize(impl.renderer, Screen::Width(), Screen::Height());
    impl.painter = std::make_unique<detail::Painter>(impl.renderer, Screen::Width(), Screen::Height());
}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Draw()
{
    Sdl().SDL_SetRenderDrawColor(_impl->renderer, 0, 0, 0, 255);
    Sdl().SDL_RenderClear(_impl->renderer);
    _impl->painter->Paint(BuildDrawList());
    // SDL may hold drawing commands back in a batch; the flush makes them reach the surface before
    // Picture reads its memory directly.
    Sdl().SDL_RenderFlush(_impl->renderer);
}

std::shared_ptr<Texture2D> OffscreenRenderer::Picture() const
{
    const auto& impl = *_impl;
    const auto rowBytes = static_cast<std::size_t>(impl.width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(impl.height));
    for (int y = 0; y < impl.height; ++y)
    {
        // Copied row by row because the surface's pitch may be larger than width * 4, while the
        // texture's rows are packed without gaps.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * rowBytes],
                    static_cast<const std::uint8_t*>(impl.surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * impl.surface->pitch,
                    rowBytes);
    }
    // Alpha is the fourth byte of each pixel, so the loop touches bytes 3, 7, 11 and so on.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
    {
        pixels[i] = 255;
    }
    return std::make_shared<Texture2D>("Screenshot", impl.width, impl.height, std::move(pixels));
}

std::shared_ptr<Texture2D> OffscreenRenderer::Render()
{
    OffscreenRenderer renderer;
    renderer.Draw();
    return renderer.Picture();
}

void OffscreenRenderer::WritePng(const std::filesystem::path& file)
{
    WritePngFile(*Render(), file);
}

void WritePngFile(const Texture2D& picture, const std::filesystem::path& file)
{
    const auto png = picture.EncodePng();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Closing flushes the last bytes, so one check here catches a failed open, a failed write and
    // a failed flush alike.
    if (!out)
    {
        throw std::runtime_error("cannot write the picture " + file.string());
    }
}

} // namespace Engine
