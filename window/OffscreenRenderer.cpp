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

std::shared_ptr<Texture2D> OffscreenRenderer::Render()
{
    const int width = Screen::Width();
    const int height = Screen::Height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
    {
        throw std::runtime_error(
            fmt::format("OffscreenRenderer: cannot make a {}x{} surface: {}", width, height, SDL_GetError()));
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer)
    {
        SDL_FreeSurface(surface);
        throw std::runtime_error(fmt::format("OffscreenRenderer: no software renderer: {}", SDL_GetError()));
    }
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        detail::Painter painter(renderer, width, height);
        painter.Paint(BuildDrawList());
        SDL_RenderFlush(renderer);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    static_cast<const std::uint8_t*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    for (std::size_t i = 3; i < pixels.size(); i += 4)
    {
        pixels[i] = 255;
    }
    return std::make_shared<Texture2D>("Screenshot", width, height, std::move(pixels));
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
    if (!out)
    {
        throw std::runtime_error("cannot write the picture " + file.string());
    }
}

} // namespace Engine
