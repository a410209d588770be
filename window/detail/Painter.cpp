/*
 * Draws a draw list with an SDL renderer, turning the engine's coordinates (y up) into SDL's (y
 * down) on the way. Paint walks the list in order, so later items cover earlier ones, and hands
 * each to the routine for its kind. Textures, rendered texts and opened fonts are cached between
 * frames, since scaling pictures and rendering text are the costly steps. The painter owns what it
 * caches but only borrows the renderer, which must outlive it.
 */
#include "window/detail/Painter.h"

#include "window/detail/LineBreaker.h"

#include "engine/Log/Log.h"
#include "engine/Rendering/LineRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine::detail
{

namespace
{
// When this many texts are cached, the whole cache is dropped before the next one is added.
constexpr std::size_t MaxCachedTexts = 512;
// Below this many pixels digits blur into each other ("4" reads as "1"): smaller texts are
// drawn at it.
constexpr int MinTextPixels = 14;

// The text's lines (broken by the Japanese rules to the width) drawn one under another, each
// placed by the column of the alignment (0 left, 1 centre, 2 right).
SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, int wrap, SDL_Color color, int column)
{
    const auto lines = BreakLines(text, wrap,
                                  [font](std::string_view piece)
                                  {
                                      int width = 0;
                                      // SDL_ttf needs a terminated string and a piece of a larger
                                      // text has no terminator of its own, hence the copy.
                                      Sdl().TTF_SizeUTF8(font, std::string(piece).c_str(), &width, nullptr);
                                      return width;
                                  });
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const auto& line : lines)
    {
        // An empty line gets a null entry instead of being left out, so the index still gives the
        // line's row and blank lines keep their height.
        auto* surface = line.empty() ? nullptr : Sdl().TTF_RenderUTF8_Blended(font, line.c_str(), color);
        rendered.push_back(surface);
        width = std::max(width, surface ? surface->w : 0);
    }
    const int skip = Sdl().TTF_FontLineSkip(font);
    // The surface is as wide as the widest line and one line skip high for each line. If no line
    // gave any pixels the result is null, which the caller takes as nothing to draw.
    SDL_Surface* result = width > 0 ? Sdl().SDL_CreateRGBSurfaceWithFormat(0, width, skip * static_cast<int>(lines.size()),
                                                                     32, SDL_PIXELFORMAT_ARGB8888)
                                    : nullptr;
    for (std::size_t i = 0; i < rendered.size(); ++i)
    {
        if (!rendered[i])
        {
            continue;
        }
        if (result)
        {
            // Copies colour and alpha as they are. Blending onto the empty surface would mix the
            // half-transparent glyph edges with its black and darken them.
            Sdl().SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
            SDL_Rect target{(width - rendered[i]->w) * column / 2, skip * static_cast<int>(i), rendered[i]->w,
                            rendered[i]->h};
            Sdl().SDL_UpperBlit(rendered[i], nullptr, result, &target);
        }
        // Freed whether or not there is a surface to copy to, so no rendered line is left behind.
        Sdl().SDL_FreeSurface(rendered[i]);
    }
    return result;
}
constexpr std::size_t MaxCachedTextures = 1024;

// The picture resampled bilinearly to the size, colours weighted by their alpha so that
// transparent pixels do not darken the edges.
std::vector<std::uint8_t> ScaledPixels(const Texture2D& picture, int width, int height)
{
    const auto& source = picture.Pixels();
    const int sourceWidth = picture.Width();
    const int sourceHeight = picture.Height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Coordinates outside the picture are clamped to its edge, so the four neighbours below can be
    // asked for without checks at the borders.
    const auto at = [&](int x, int y)
    {
        return &source[(static_cast<std::size_t>(std::clamp(y, 0, sourceHeight - 1)) * sourceWidth +
                        std::clamp(x, 0, sourceWidth - 1)) *
                       4];
    };
    for (int y = 0; y < height; ++y)
    {
        // Maps pixel centres onto pixel centres, which is what the halves are for. Shrinking 4
        // rows to 2, row 0 gives 0.5 * 4 / 2 - 0.5 = 0.5, an even mix of source rows 0 and 1.
        const float sy =
            (static_cast<float>(y) + 0.5f) * static_cast<float>(sourceHeight) / static_cast<float>(height) -
            0.5f;
        // Floor and not a plain cast, because the position can be negative: enlarging 2 rows to 4,
        // row 0 maps to -0.25, which must give y0 = -1 and fy = 0.75. A cast would give 0 and a
        // negative weight.
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x)
        {
            const float sx =
                (static_cast<float>(x) + 0.5f) * static_cast<float>(sourceWidth) / static_cast<float>(width) -
                0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            const std::uint8_t* corners[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
            const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            float colour[3] = {0, 0, 0};
            float alpha = 0;
            for (int i = 0; i < 4; ++i)
            {
                // Each neighbour counts by its distance weight times its alpha. Halfway between an
                // opaque red pixel and a fully transparent one the alpha is 127.5, stored as 128,
                // while the red stays 255 because the transparent pixel adds nothing to the colour
                // sum.
                const float a = weights[i] * corners[i][3];
                alpha += a;
                for (int c = 0; c < 3; ++c)
                {
                    colour[c] += a * corners[i][c];
                }
            }
            auto* out = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c)
            {
                // Dividing by the summed alpha takes the weighting out again. Where all four
                // neighbours are transparent there is nothing to divide by, and the colour is set
                // to 0.
                out[c] =
                    alpha > 0
                        ? static_cast<std::uint8_t>(std::lround(std::clamp(colour[c] / alpha, 0.0f, 255.0f)))
                        : 0;
            }
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 255.0f)));
        }
    }
    return pixels;
}

// Maps a component from 0..1 to 0..255 with rounding, so 0.5 gives 128; values outside the range
// are clamped first and cannot wrap around.
Uint8 Byte(float component)
{
    return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}
} // namespace

Painter::Painter(SDL_Renderer* renderer, int width, int height)
    : _renderer(renderer), _width(width), _height(height)
{
    // SDL_ttf counts its starts, so each painter's TTF_Init pairs with the TTF_Quit in its
    // destructor and several painters can exist at once. A failure is only logged, and the painter
    // can still draw everything but text.
    if (Sdl().TTF_Init() != 0)
    {
        Log::Error(fmt::format("Painter: cannot start SDL_ttf: {}", Sdl().SDL_GetError()));
    }
    Sdl().SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Must run while the renderer still exists, as the textures belong to it. The fonts are closed
// before TTF_Quit, which may shut the library down.
Painter::~Painter()
{
    for (auto& [key, cached] : _textures)
    {
        Sdl().SDL_DestroyTexture(cached.texture);
    }
    for (auto& [key, texture] : _texts)
    {
        Sdl().SDL_DestroyTexture(texture);
    }
    for (auto& [key, font] : _fonts)
    {
        Sdl().TTF_CloseFont(font);
    }
    Sdl().TTF_Quit();
}

SDL_FRect Painter::ToSdl(const Rect& rect) const
{
    // SDL wants the top edge: on a screen 1000 high, a rect at y 100 with height 50 starts at 1000
    // - 100 - 50 = 850.
    return SDL_FRect{rect.x, static_cast<float>(_height) - rect.y - rect.height, rect.width, rect.height};
}

void Painter::Clip(const std::optional<Rect>& clip)
{
    // The clip is state of the renderer, so an item without one must lift the clip of the item
    // before it.
    if (!clip)
    {
        Sdl().SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const auto area = ToSdl(*clip);
    const SDL_Rect pixels{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                          static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    Sdl().SDL_RenderSetClipRect(_renderer, &pixels);
}

void Painter::Paint(const std::vector<DrawItem>& items)
{
    for (const auto& item : items)
    {
        Clip(item.clip);
        switch (item.kind)
        {
        case DrawItem::Kind::Clear:
            // With other clear flags the item paints nothing, and what was drawn before stays
            // visible. SDL_RenderClear ignores the clip and fills the whole target.
            if (item.clearFlags == CameraClearFlags::SolidColor ||
                item.clearFlags == CameraClearFlags::Skybox)
            {
                Sdl().SDL_SetRenderDrawColor(_renderer, Byte(item.clearColor.r), Byte(item.clearColor.g),
                                       Byte(item.clearColor.b), 255);
                Sdl().SDL_RenderClear(_renderer);
            }
            break;
        case DrawItem::Kind::Line:
            PaintLine(item);
            break;
        case DrawItem::Kind::Graphic:
            if (auto image = std::dynamic_pointer_cast<Image>(item.graphic))
            {
                // An Image without a sprite is a plain coloured rectangle, while a RawImage
                // without a texture draws nothing.
                image->Sprite() ? Blit(image->Sprite(), item.rect, image->Color())
                                : Fill(item.rect, image->Color());
            }
            else if (auto raw = std::dynamic_pointer_cast<RawImage>(item.graphic))
            {
                if (raw->Texture())
                {
                    Blit(raw->Texture(), item.rect, raw->Color());
                }
            }
            else if (std::dynamic_pointer_cast<Text>(item.graphic))
            {
                PaintText(item);
            }
            break;
        }
    }
    Sdl().SDL_RenderSetClipRect(_renderer, nullptr);
    // Once per paint, this frees the textures of pictures that nobody holds any more.
    Sweep();
}

void Painter::Fill(const Rect& rect, Color color)
{
    // The blend mode set here stays on the renderer afterwards, so drawing that depends on it has
    // to set its own, as PaintLine does.
    const auto area = ToSdl(rect);
    Sdl().SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    // An opaque fill needs no blending, which a software renderer does pixel by pixel.
    Sdl().SDL_SetRenderDrawBlendMode(_renderer, Byte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Sdl().SDL_RenderFillRectF(_renderer, &area);
}

void Painter::Blit(const std::shared_ptr<Texture2D>& picture, const Rect& rect, Color color)
{
    // The sprite is copied at the size it covers in output pixels (the renderer's scale from
    // screen pixels to the window's or picture's), so the renderer never scales it itself.
    float scaleX = 1;
    float scaleY = 1;
    Sdl().SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    const auto area = ToSdl(rect);
    // The edges are rounded, not the size, so that rects that touch keep sharing an edge. At scale
    // 0.5 the spans 0 to 5 and 5 to 10 get the edges 0, 3 and 5, hence widths of 3 and 2 without a
    // gap or an overlap.
    const auto left = std::lround(area.x * scaleX);
    const auto top = std::lround(area.y * scaleY);
    const int width = static_cast<int>(std::lround((area.x + area.w) * scaleX) - left);
    const int height = static_cast<int>(std::lround((area.y + area.h) * scaleY) - top);
    // A rect that covers no whole output pixel after rounding, or has a negative size, is not
    // drawn.
    if (width <= 0 || height <= 0)
    {
        return;
    }
    auto* texture = TextureOf(picture, width, height);
    if (!texture)
    {
        return;
    }
    // Set on each blit, because the cached texture is shared by all graphics that show this
    // picture at this size and still carries the tint of the last one.
    Sdl().SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    Sdl().SDL_SetTextureAlphaMod(texture, Byte(color.a));
    // A quarter pixel inside, so that the renderer's own rounding lands on the same pixels.
    constexpr float Inside = 0.25f;
    const SDL_FRect target{
        (static_cast<float>(left) + Inside) / scaleX, (static_cast<float>(top) + Inside) / scaleY,
        (static_cast<float>(width) + Inside) / scaleX, (static_cast<float>(height) + Inside) / scaleY};
    Sdl().SDL_RenderCopyF(_renderer, texture, nullptr, &target);
}

SDL_Texture* Painter::TextureOf(const std::shared_ptr<Texture2D>& picture, int width, int height)
{
    // A sprite is kept at each size it is drawn at: a software renderer blends an unscaled
    // copy many times faster than it scales and blends in one go.
    const auto key = std::make_tuple(picture.get(), width, height);
    // The key holds only an address, which a new picture can get after an old one was freed. The
    // weak pointer tells the two apart: it no longer locks once the old picture is gone.
    if (auto found = _textures.find(key); found != _textures.end() && found->second.source.lock() == picture)
    {
        return found->second.texture;
    }
    if (_textures.size() >= MaxCachedTextures)
    {
        // Sizes that change every frame (a sprite growing or shrinking) must not pile up.
        Sweep();
        if (_textures.size() >= MaxCachedTextures)
        {
            // Sweeping did not help, so every cached picture is still in use somewhere. All are
            // dropped, and those still shown are made again when they are next drawn.
            for (auto& [entry, old] : _textures)
            {
                Sdl().SDL_DestroyTexture(old.texture);
            }
            _textures.clear();
        }
    }
    auto& cached = _textures[key];
    // A texture already under this key was made for a picture since freed at the same address, so
    // it is destroyed before the entry is reused.
    if (cached.texture)
    {
        Sdl().SDL_DestroyTexture(cached.texture);
    }
    cached.source = picture;
    // A picture drawn at its own size needs no resampling and its pixels are used as they are.
    const auto scaled = width == picture->Width() && height == picture->Height()
                            ? picture->Pixels()
                            : ScaledPixels(*picture, width, height);
    cached.texture =
        Sdl().SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (cached.texture)
    {
        Sdl().SDL_UpdateTexture(cached.texture, nullptr, scaled.data(), width * 4);
        Sdl().SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    }
    // If the texture could not be made the entry stays with a null, and later calls return that
    // null without another attempt while the entry lasts.
    return cached.texture;
}

TTF_Font* Painter::FontOf(const std::string& file, int pixelSize)
{
    const auto key = std::make_pair(file, pixelSize);
    if (auto found = _fonts.find(key); found != _fonts.end())
    {
        return found->second;
    }
    auto* font = Sdl().TTF_OpenFont(file.c_str(), pixelSize);
    if (!font)
    {
        Log::Error(fmt::format("Painter: cannot open the font {}: {}", file, Sdl().SDL_GetError()));
    }
    // A font that failed to open is stored as null too, so the failure is logged once per file and
    // size and not in every frame.
    _fonts.emplace(key, font);
    return font;
}

void Painter::PaintText(const DrawItem& item)
{
    // The cast is unchecked and relies on Paint having found the graphic to be a Text.
    const auto& text = static_cast<const Text&>(*item.graphic);
    if (text.GetText().empty() || !text.Font())
    {
        return;
    }
    // A font size of 20 at a scale of 0.5 would be 10 pixels and is raised to 14.
    const int pixelSize = std::max(MinTextPixels, static_cast<int>(std::lround(text.FontSize() * item.scale)));
    auto* font = FontOf(text.Font()->File().string(), pixelSize);
    if (!font)
    {
        return;
    }
    const auto color = text.Color();
    // The wrap width is cut to whole pixels and is at least 1, so a rect without width still gives
    // lines, one character each.
    const int wrap = std::max(1, static_cast<int>(item.rect.width));
    // Holds everything that shapes the rendered texture. The vertical alignment is left out
    // because it only moves the finished texture. The text comes last, so a separator inside it
    // cannot be mistaken for a field that follows.
    const auto key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}", text.Font()->File().string(), pixelSize, wrap,
                                 static_cast<int>(text.Alignment()) % 3, Byte(color.r), Byte(color.g), Byte(color.b),
                                 Byte(color.a), text.GetText());
    auto found = _texts.find(key);
    if (found == _texts.end())
    {
        if (_texts.size() >= MaxCachedTexts)
        {
            for (auto& [cachedKey, texture] : _texts)
            {
                Sdl().SDL_DestroyTexture(texture);
            }
            _texts.clear();
        }
        // The glyphs are rendered with full alpha, and the text's own alpha is applied to the
        // whole texture below. It can be set once because the key contains it.
        auto* surface = RenderLines(font, text.GetText(), wrap, SDL_Color{Byte(color.r), Byte(color.g), Byte(color.b), 255},
                                    static_cast<int>(text.Alignment()) % 3);
        SDL_Texture* texture = surface ? Sdl().SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
        if (surface)
        {
            Sdl().SDL_FreeSurface(surface);
        }
        if (texture)
        {
            Sdl().SDL_SetTextureAlphaMod(texture, Byte(color.a));
        }
        // A null is stored as well, so a text that gives no picture is not rendered again in every
        // frame.
        found = _texts.emplace(key, texture).first;
    }
    if (!found->second)
    {
        return;
    }
    int width = 0;
    int height = 0;
    Sdl().SDL_QueryTexture(found->second, nullptr, nullptr, &width, &height);
    const auto area = ToSdl(item.rect);
    // The alignment counts row by row, three columns to a row: a value of 5 gives column 2 and row
    // 1, right-aligned and centred vertically.
    const int column = static_cast<int>(text.Alignment()) % 3;
    const int row = static_cast<int>(text.Alignment()) / 3;
    // The free space is shared out in halves: a text 40 wide in an area 100 wide starts at 0, 30
    // or 60. A text larger than its area makes the difference negative and sticks out, on both
    // sides when centred.
    const float x = area.x + (area.w - static_cast<float>(width)) * static_cast<float>(column) / 2;
    const float y = area.y + (area.h - static_cast<float>(height)) * static_cast<float>(row) / 2;
    const SDL_FRect target{x, y, static_cast<float>(width), static_cast<float>(height)};
    Sdl().SDL_RenderCopyF(_renderer, found->second, nullptr, &target);
}

void Painter::PaintLine(const DrawItem& item)
{
    const auto& positions = item.line->Positions();
    const auto color = item.line->GetColor();
    const SDL_Color vertexColor{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    const float half = item.line->Width() / 2;
    std::vector<SDL_Vertex> vertices;
    // Each pair of neighbouring positions gives a quad of its own, so a line with fewer than two
    // positions draws nothing.
    for (std::size_t i = 1; i < positions.size(); ++i)
    {
        const auto from = positions[i - 1];
        const auto to = positions[i];
        const auto along = to - from;
        const float length = along.Magnitude();
        // Two equal positions have no direction, and the normal below would divide by zero.
        if (length <= 0)
        {
            continue;
        }
        // The direction turned by a quarter and scaled to half the width. From (0,0) to (10,0)
        // with width 4 it is (0,2), so the quad reaches from y -2 to y 2.
        const Vector2 normal{-along.y / length * half, along.x / length * half};
        const Vector2 corners[4] = {from + normal, from - normal, to - normal, to + normal};
        // SDL draws triangles, so the quad is split along the diagonal from corner 0 to corner 2.
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int index : order)
        {
            const auto corner = corners[index];
            vertices.push_back(SDL_Vertex{SDL_FPoint{corner.x, static_cast<float>(_height) - corner.y},
                                          vertexColor, SDL_FPoint{0, 0}});
        }
    }
    if (!vertices.empty())
    {
        // Geometry without a texture is blended by the renderer's draw mode, which an opaque Fill
        // may have left switched off; a half-transparent line would then come out solid.
        Sdl().SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        Sdl().SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
    }
}

void Painter::Sweep()
{
    for (auto entry = _textures.begin(); entry != _textures.end();)
    {
        // The cache holds its pictures weakly and does not keep them alive, so an expired source
        // means the picture is gone and its texture cannot be asked for again.
        if (entry->second.source.expired())
        {
            Sdl().SDL_DestroyTexture(entry->second.texture);
            // Erasing returns the next entry, which keeps the loop valid; advancing the erased
            // iterator would not.
            entry = _textures.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}

} // namespace Engine::detail
