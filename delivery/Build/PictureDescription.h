#pragma once

#include "delivery/Build/DescriptionReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Courier
{

using Point = std::array<double, 2>;

// A rectangle from its top-left corner, with corners rounded by cornerRadius (0: sharp).
struct RectangleShape
{
    Point origin;
    Point size;
    double cornerRadius = 0;
};

struct EllipseShape
{
    Point center;
    Point radii;
};

// A closed polygon; stars, regular polygons and diamonds are read into one.
struct PolygonShape
{
    std::vector<Point> points;
};

// A segment with round ends.
struct LineShape
{
    Point from;
    Point to;
    double width = 1;
};

// Letters of the built-in pixel font, centred on center; one font pixel is scale pixels wide.
struct TextShape
{
    std::string text;
    Point center;
    double scale = 1;

    double Width() const;
    double Height() const;
    Point TopLeft() const { return {center[0] - Width() / 2, center[1] - Height() / 2}; }
};

using PictureShape = std::variant<RectangleShape, EllipseShape, PolygonShape, LineShape, TextShape>;

// One layer: a shape filled and/or outlined (the outline lies inside the shape's edge).
// Lines and texts are drawn in their fill colour.
struct PictureLayer
{
    PictureShape shape;
    std::optional<Rgba> fill;
    std::optional<Rgba> outline;
    double outlineWidth = 0;
};

// The left, top, right and bottom pixel columns and rows a layer can touch, within the picture
// (right and bottom excluded); empty when right <= left or bottom <= top.
struct PixelBounds
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    long long Area() const
    {
        return right > left && bottom > top ? static_cast<long long>(right - left) * (bottom - top) : 0;
    }
};

// A generated picture: a size and layers drawn in order over a transparent background.
//
// Description (a "<path>.picture.json" file):
//   {"size": [128, 128],
//    "layers": [
//      {"shape": "rectangle", "origin": [8, 8], "size": [112, 112], "radius": 24, "fill": "#3a7bd5"},
//      {"shape": "circle", "center": [64, 64], "radius": 40, "outline": "#ffffff", "width": 6},
//      {"shape": "ellipse", "center": [64, 64], "radii": [50, 30], "fill": [255, 0, 0, 128]},
//      {"shape": "polygon", "points": [[64, 8], [120, 120], [8, 120]], "fill": "#ffcc00"},
//      {"shape": "regular", "center": [64, 64], "radius": 56, "sides": 6, "rotation": 30, ...},
//      {"shape": "star", "center": [64, 64], "radius": 56, "innerRadius": 24, "points": 5, ...},
//      {"shape": "diamond", "center": [64, 64], "radii": [56, 60], ...},
//      {"shape": "line", "from": [8, 8], "to": [120, 120], "width": 6, "color": "#000000"},
//      {"shape": "text", "text": "B", "center": [64, 30], "scale": 4, "color": "#ffffffcc"}]}
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]; a shape needs a "fill", an "outline"
// (with its "width") or both. Rotations are in degrees, clockwise from straight up. The size is
// 1 to 4096 pixels a side; at most 256 layers, 256 polygon points, 64 star points and 64
// characters of text; all layers together may touch at most 64 M pixels.
struct PictureDescription
{
    static constexpr int MaxSide = 4096;
    static constexpr std::size_t MaxLayers = 256;
    static constexpr long long MaxPaintedPixels = 64LL * 1024 * 1024;

    int width = 0;
    int height = 0;
    std::vector<PictureLayer> layers;

    // Reads and checks a description; throws CourierException naming the asset and the fault.
    static PictureDescription Read(const nlohmann::json& description, const DescriptionReader& reader);

    PixelBounds Bounds(const PictureLayer& layer) const;
    // The pixels all layers touch together: the work of drawing the picture.
    long long PaintedPixels() const;
};

} // namespace Courier
