#pragma once

#include "window/detail/SdlLibrary.h"

#include "engine/Assets/Texture2D.h"
#include "engine/UI/DrawList.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Engine::detail
{

// Paints a draw list with an SDL renderer whose output is the screen's size in pixels: clears,
// images (tinted sprites, or filled rectangles), raw images, texts (SDL_ttf, wrapped to their
// rectangle) and lines, each clipped to its masks. Screen y grows upwards, SDL's downwards.
// Keeps the textures it made for pictures, fonts and texts between frames. Main thread only.
class Painter
{
public:
    Painter(SDL_Renderer* renderer, int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Paint(const std::vector<DrawItem>& items);

private:
    struct CachedTexture
    {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
    };

    SDL_FRect ToSdl(const Rect& rect) const;
    void Clip(const std::optional<Rect>& clip);
    void Fill(const Rect& rect, Color color);
    void Blit(const std::shared_ptr<Texture2D>& picture, const Rect& rect, Color color);
    void PaintText(const DrawItem& item);
    void PaintLine(const DrawItem& item);
    SDL_Texture* TextureOf(const std::shared_ptr<Texture2D>& picture, int width, int height);
    TTF_Font* FontOf(const std::string& file, int pixelSize);
    void Sweep();

    SDL_Renderer* _renderer;
    int _width;
    int _height;
    std::map<std::tuple<const Texture2D*, int, int>, CachedTexture> _textures;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<std::string, SDL_Texture*> _texts;
};

} // namespace Engine::detail
