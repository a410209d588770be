/*
 * Turns a checked picture into rows of RGBA bytes and wraps them in a texture. Paint makes one
 * Canvas, draws the layers in order so that later ones cover earlier ones, then moves the pixels
 * out. For most shapes a Distance overload measures from the pixel centre to the edge, a coverage
 * function turns that into a share of the pixel, and Blend mixes the colour in by that share. Text
 * instead adds up the area of the font cells over each pixel. The code relies on the checks of
 * PictureDescription::Read: glyphs, text colours and polygon points are used without a test.
 */
#include "delivery/Build/PicturePainter.h"

#include "delivery/Build/PixelFont.h"

#include <algorithm>
#include <cmath>

namespace Courier
{

namespace
{
double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

// Signed distance from (x, y) to the shape's edge: negative inside.
double Distance(const RectangleShape& shape, double x, double y)
{
    double halfWidth = shape.size[0] / 2;
    double halfHeight = shape.size[1] / 2;
    // Taking the absolute offset from the centre folds the four corners into one. qx and qy are
    // then measured from an inner box that is smaller by cornerRadius on each side.
    double qx = std::abs(x - (shape.origin[0] + halfWidth)) - halfWidth + shape.cornerRadius;
    double qy = std::abs(y - (shape.origin[1] + halfHeight)) - halfHeight + shape.cornerRadius;
    // The first term is the distance outside the inner box and the second the depth inside it, so
    // at most one is not 0. Subtracting cornerRadius grows the box back with round corners. At the
    // centre of a sharp 40 x 20 rectangle, qx is -20 and qy is -10, which gives -10.
    return Length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
           shape.cornerRadius;
}

// An ellipse's distance, close to exact near the edge (where anti-aliasing needs it).
double Distance(const EllipseShape& shape, double x, double y)
{
    // A radius of 0 is allowed in a description, and the divisions below need more than that.
    double rx = std::max(shape.radii[0], 1e-6);
    double ry = std::max(shape.radii[1], 1e-6);
    double px = x - shape.center[0];
    double py = y - shape.center[1];
    double k0 = Length(px / rx, py / ry);
    double k1 = Length(px / (rx * rx), py / (ry * ry));
    // k0 is 1 on the edge and smaller inside; dividing by k1 turns the difference into pixels. In
    // a circle of radius 40, a point 30 from the centre has k0 = 0.75 and k1 = 0.01875, giving
    // -10. At the centre k1 is 0, so the smaller radius is used as the depth.
    return k1 == 0 ? -std::min(rx, ry) : k0 * (k0 - 1) / k1;
}

// One pass over the edges finds both the nearest edge and whether the point is inside. Where a
// polygon crosses itself, areas enclosed twice count as outside.
double Distance(const PolygonShape& shape, double x, double y)
{
    const auto& v = shape.points;
    // Distances stay squared until the end, so one square root serves the whole polygon.
    double nearest = (x - v[0][0]) * (x - v[0][0]) + (y - v[0][1]) * (y - v[0][1]);
    double sign = 1;
    // j trails i and starts at the last point, so the edge that closes the polygon is visited too.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
    {
        double ex = v[j][0] - v[i][0], ey = v[j][1] - v[i][1];
        double wx = x - v[i][0], wy = y - v[i][1];
        double along = ex * ex + ey * ey;
        // t is the place on the edge nearest to the point, held between its ends. Two equal
        // neighbouring points make an edge of length 0, which would otherwise divide by 0.
        double t = along > 0 ? std::clamp((wx * ex + wy * ey) / along, 0.0, 1.0) : 0.0;
        double bx = wx - ex * t, by = wy - ey * t;
        nearest = std::min(nearest, bx * bx + by * by);
        bool above = y >= v[i][1];
        bool below = y < v[j][1];
        bool left = ex * wy > ey * wx;
        // Flips the sign for each edge that a sideways ray from the point crosses, so an odd count
        // ends up negative, meaning inside. Using >= for one end and < for the other counts a
        // corner shared by two edges only once.
        if ((above && below && left) || (!above && !below && !left))
        {
            sign = -sign;
        }
    }
    return sign * std::sqrt(nearest);
}

double Distance(const LineShape& shape, double x, double y)
{
    double ex = shape.to[0] - shape.from[0], ey = shape.to[1] - shape.from[1];
    double wx = x - shape.from[0], wy = y - shape.from[1];
    double along = ex * ex + ey * ey;
    double t = along > 0 ? std::clamp((wx * ex + wy * ey) / along, 0.0, 1.0) : 0.0;
    // Measuring to the nearest place on the segment is what rounds the ends. When both end points
    // are the same, the line becomes a dot of the given width.
    return Length(wx - ex * t, wy - ey * t) - shape.width / 2;
}

// The share of a pixel a filled shape covers, from its distance at the pixel centre.
double FillCoverage(double distance)
{
    // An edge through the pixel centre covers half of it; coverage goes from 1 to 0 between half a
    // pixel inside and half a pixel outside.
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

// The share of a pixel covered by a band of the width just inside the edge.
double OutlineCoverage(double distance, double width)
{
    // The band runs from -width to 0, so the distance is taken from its middle: for width 6, -3
    // gives full coverage and both 0 and -6 give half. The second factor fades bands thinner than
    // a pixel; without it a width of 0 would still paint half-covered edge pixels.
    return std::clamp(0.5 - (std::abs(distance + width / 2) - width / 2), 0.0, 1.0) *
           std::clamp(width, 0.0, 1.0);
}

std::uint8_t Channel(double value)
{
    // Clamping comes first because a rounding error past 255 would wrap around in 8 bits.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// Blends the colour over the pixel with the given coverage (straight alpha, "over").
void Blend(std::uint8_t* pixel, const Rgba& color, double coverage)
{
    double source = color.a / 255.0 * coverage;
    // Besides saving work, this keeps alpha above 0 for the division below.
    if (source <= 0)
    {
        return;
    }
    double below = pixel[3] / 255.0 * (1 - source);
    double alpha = source + below;
    const double channels[3] = {static_cast<double>(color.r), static_cast<double>(color.g),
                                static_cast<double>(color.b)};
    for (int c = 0; c < 3; ++c)
    {
        // Each colour weighs in by its own alpha, so a transparent pixel adds none of its black to
        // a soft edge. Opaque red at half coverage over opaque blue gives 128, 0, 128 with alpha
        // 255.
        pixel[c] = Channel((channels[c] * source + pixel[c] * below) / alpha);
    }
    pixel[3] = Channel(alpha * 255.0);
}

// Holds the pixels of one painting, row by row from the top, 4 bytes each, starting fully
// transparent. It keeps a reference to the picture, which must outlive it.
class Canvas
{
public:
    explicit Canvas(const PictureDescription& picture)
        : _picture(picture), _pixels(PixelCount(picture) * 4, 0)
    {
    }

    void Draw(const PictureLayer& layer)
    {
        auto bounds = _picture.Bounds(layer);
        if (const auto* text = std::get_if<TextShape>(&layer.shape))
        {
            DrawText(*text, *layer.fill, bounds);
            return;
        }
        // Bounds has already cut the box to the picture, so At needs no range check.
        for (int y = bounds.top; y < bounds.bottom; ++y)
        {
            for (int x = bounds.left; x < bounds.right; ++x)
            {
                double distance = std::visit(
                    [&](const auto& shape) { return ShapeDistance(shape, x + 0.5, y + 0.5); }, layer.shape);
                auto* pixel = At(x, y);
                // The outline is blended after the fill, so a translucent outline shows the fill
                // beneath it.
                if (layer.fill)
                {
                    Blend(pixel, *layer.fill, FillCoverage(distance));
                }
                if (layer.outline)
                {
                    Blend(pixel, *layer.outline, OutlineCoverage(distance, layer.outlineWidth));
                }
            }
        }
    }

    // Hands the buffer over without copying it, so nothing may be drawn afterwards.
    std::vector<std::uint8_t> TakePixels() { return std::move(_pixels); }

private:
    static std::size_t PixelCount(const PictureDescription& picture)
    {
        return static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    }

    template <typename Shape> static double ShapeDistance(const Shape& shape, double x, double y)
    {
        // std::visit compiles its call for every shape type, and there is no Distance for text.
        // The 0 only satisfies the compiler, since Draw returns before this for a text.
        if constexpr (std::is_same_v<Shape, TextShape>)
        {
            return 0;
        }
        else
        {
            return Distance(shape, x, y);
        }
    }

    std::uint8_t* At(int x, int y)
    {
        // In a picture 128 wide, pixel (3, 2) starts at byte (2 * 128 + 3) * 4 = 1036.
        return &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_picture.width) +
                         static_cast<std::size_t>(x)) *
                        4];
    }

    // Blends each pixel once, by the area of the lit font pixels over it (a font pixel is at
    // least a quarter of a pixel wide, so a pixel meets at most 5 x 5 of them).
    void DrawText(const TextShape& text, const Rgba& color, const PixelBounds& bounds)
    {
        std::vector<PixelFont::Glyph> glyphs;
        for (char character : text.text)
        {
            glyphs.push_back(*PixelFont::Find(character));
        }
        auto lit = [&](long long column, long long row)
        {
            // Columns are counted across the whole text. Column 8 is column 2 of the second glyph,
            // held in bit 2 of the row; every sixth column is the gap and is never lit.
            auto index = static_cast<std::size_t>(column / PixelFont::Advance);
            int x = static_cast<int>(column % PixelFont::Advance);
            return x < PixelFont::GlyphWidth &&
                   ((glyphs[index][static_cast<std::size_t>(row)] >> (PixelFont::GlyphWidth - 1 - x)) & 1) !=
                       0;
        };
        const long long columns = static_cast<long long>(glyphs.size()) * PixelFont::Advance - 1;
        auto topLeft = text.TopLeft();
        // The share of [from, from + 1) that font cell `cell` of the axis covers.
        auto overlap = [&](double from, double origin, long long cell)
        {
            double start = origin + static_cast<double>(cell) * text.scale;
            return std::max(0.0, std::min(from + 1, start + text.scale) - std::max(from, start));
        };
        for (int y = bounds.top; y < bounds.bottom; ++y)
        {
            // Finds the font rows that meet this pixel row, held within the glyph. With the text's
            // top at 16 and scale 4, pixel row 21 meets font row 1 alone. Pixels in the margin
            // around the text meet no cell, or overlap it by 0, and stay as they are.
            auto firstRow = std::max(0LL, static_cast<long long>(std::floor((y - topLeft[1]) / text.scale)));
            auto lastRow =
                std::min<long long>(PixelFont::GlyphHeight - 1,
                                    static_cast<long long>(std::floor((y + 1 - topLeft[1]) / text.scale)));
            for (int x = bounds.left; x < bounds.right; ++x)
            {
                auto firstColumn =
                    std::max(0LL, static_cast<long long>(std::floor((x - topLeft[0]) / text.scale)));
                auto lastColumn = std::min(
                    columns - 1, static_cast<long long>(std::floor((x + 1 - topLeft[0]) / text.scale)));
                double share = 0;
                for (auto row = firstRow; row <= lastRow; ++row)
                {
                    for (auto column = firstColumn; column <= lastColumn; ++column)
                    {
                        if (lit(column, row))
                        {
                            share += overlap(x, topLeft[0], column) * overlap(y, topLeft[1], row);
                        }
                    }
                }
                // Blending cell by cell would lay a translucent colour over itself, so the areas
                // are summed first. The limit of 1 takes off rounding errors in the sum.
                Blend(At(x, y), color, std::min(share, 1.0));
            }
        }
    }

    const PictureDescription& _picture;
    std::vector<std::uint8_t> _pixels;
};
} // namespace

std::shared_ptr<Engine::Texture2D> PicturePainter::Paint(const PictureDescription& picture, std::string name)
{
    Canvas canvas(picture);
    for (const auto& layer : picture.layers)
    {
        canvas.Draw(layer);
    }
    return std::make_shared<Engine::Texture2D>(std::move(name), picture.width, picture.height,
                                               canvas.TakePixels());
}

} // namespace Courier
