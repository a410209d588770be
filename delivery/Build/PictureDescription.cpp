/*
 * Turns the JSON of a generated picture into checked shapes and works out which pixels each layer
 * can touch. Read takes the size first, then reads every layer through a reader that carries the
 * layer's number, so a refusal tells which layer is at fault. Circles are stored as ellipses, and
 * regular polygons, stars and diamonds as polygons, which leaves the painter fewer shapes to
 * handle. Bounds gives a layer's box cut to the picture, and Read adds up these boxes to refuse a
 * picture that costs too much to draw. Bounds uses width and height, so both must be set before it
 * is called.
 */
#include "delivery/Build/PictureDescription.h"

#include "delivery/Build/PixelFont.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Courier
{

namespace
{
// Coordinates may reach past the picture (a shape cut by its edge), but not without bound.
constexpr double MaxCoordinate = 2.0 * PictureDescription::MaxSide;
// The painter walks every edge of a polygon for each pixel of its box, so this count multiplies a
// cost that MaxPaintedPixels does not see.
constexpr std::size_t MaxPolygonPoints = 256;
// Also limits the sides of a regular polygon. A star has two corners per point, so it reaches 128
// corners at most.
constexpr int MaxStarPoints = 64;
constexpr std::size_t MaxTextLength = 64;

// Points on a circle of the radius, the first at rotation degrees clockwise from straight up,
// every other one at innerRadius when it is given (a star).
std::vector<Point> RingPoints(Point center, double radius, double innerRadius, int count, double rotation,
                              bool star)
{
    std::vector<Point> points;
    // A star's corners alternate between the two radii: 5 points give 10 corners, 36 degrees
    // apart.
    int corners = star ? count * 2 : count;
    for (int i = 0; i < corners; ++i)
    {
        double angle = (rotation + 360.0 * i / corners) * std::numbers::pi / 180.0;
        double r = star && i % 2 == 1 ? innerRadius : radius;
        // Picture rows grow downwards, so the cosine is subtracted: angle 0 lands straight above
        // the center and 90 degrees lands to its right, which makes growing angles run clockwise.
        points.push_back({center[0] + r * std::sin(angle), center[1] - r * std::cos(angle)});
    }
    return points;
}

// Picks the shape by its exact name and reads just the fields that shape needs. The final Fail
// does not return, so an unknown name needs no shape to give back.
PictureShape ReadShape(const nlohmann::json& node, const DescriptionReader& reader)
{
    auto shape = reader.String(node, "shape", 16);
    if (shape == "rectangle")
    {
        RectangleShape rectangle{reader.Pair(node, "origin", -MaxCoordinate, MaxCoordinate),
                                 reader.Pair(node, "size", 0, MaxCoordinate),
                                 reader.Number(node, "radius", 0, MaxCoordinate, 0)};
        // The painter's distance formula shrinks the box by the radius on each side, so the radius
        // may not pass half the shorter side. A 40 x 20 rectangle asking for 24 gets 10, which
        // makes its short ends round.
        rectangle.cornerRadius =
            std::min({rectangle.cornerRadius, rectangle.size[0] / 2, rectangle.size[1] / 2});
        return rectangle;
    }
    if (shape == "circle")
    {
        double radius = reader.Number(node, "radius", 0, MaxCoordinate);
        return EllipseShape{reader.Pair(node, "center", -MaxCoordinate, MaxCoordinate), {radius, radius}};
    }
    if (shape == "ellipse")
    {
        return EllipseShape{reader.Pair(node, "center", -MaxCoordinate, MaxCoordinate),
                            reader.Pair(node, "radii", 0, MaxCoordinate)};
    }
    if (shape == "polygon")
    {
        const auto& list = reader.Array(node, "points", MaxPolygonPoints);
        PolygonShape polygon;
        for (const auto& point : list)
        {
            polygon.points.push_back(reader.Pair(point, -MaxCoordinate, MaxCoordinate, "a point"));
        }
        // Array lets a single point through, but fewer than 3 enclose no area. Bounds and the
        // painter read points[0] unchecked, so a polygon must never be empty.
        if (polygon.points.size() < 3)
        {
            reader.Fail("a polygon needs at least 3 points");
        }
        return polygon;
    }
    if (shape == "regular" || shape == "star")
    {
        bool star = shape == "star";
        auto center = reader.Pair(node, "center", -MaxCoordinate, MaxCoordinate);
        double radius = reader.Number(node, "radius", 0, MaxCoordinate);
        double innerRadius = star ? reader.Number(node, "innerRadius", 0, MaxCoordinate) : 0;
        // The lower limits differ because a star of 2 points already has 4 corners, while a
        // regular polygon needs 3 sides to enclose an area.
        int count = star ? reader.Integer(node, "points", 2, MaxStarPoints)
                         : reader.Integer(node, "sides", 3, MaxStarPoints);
        double rotation = reader.Number(node, "rotation", -360, 360, 0);
        return PolygonShape{RingPoints(center, radius, innerRadius, count, rotation, star)};
    }
    if (shape == "diamond")
    {
        auto center = reader.Pair(node, "center", -MaxCoordinate, MaxCoordinate);
        auto radii = reader.Pair(node, "radii", 0, MaxCoordinate);
        // The corners run clockwise from the top. Center [64, 64] with radii [56, 60] gives (64,
        // 4), (120, 64), (64, 124) and (8, 64).
        return PolygonShape{{{center[0], center[1] - radii[1]},
                             {center[0] + radii[0], center[1]},
                             {center[0], center[1] + radii[1]},
                             {center[0] - radii[0], center[1]}}};
    }
    if (shape == "line")
    {
        return LineShape{reader.Pair(node, "from", -MaxCoordinate, MaxCoordinate),
                         reader.Pair(node, "to", -MaxCoordinate, MaxCoordinate),
                         reader.Number(node, "width", 0, MaxCoordinate)};
    }
    if (shape == "text")
    {
        auto text = reader.String(node, "text", MaxTextLength);
        // The painter takes each glyph without testing that it exists, so text with an unknown
        // character has to be refused here.
        if (!PixelFont::CanDraw(text))
        {
            reader.Fail(fmt::format("the built-in font cannot draw \"{}\"", text));
        }
        return TextShape{text, reader.Pair(node, "center", -MaxCoordinate, MaxCoordinate),
                         reader.Number(node, "scale", 0.25, 512)};
    }
    reader.Fail(fmt::format("unknown shape \"{}\"", shape));
}

// Reads the shape first, because its type decides which colour keys apply.
PictureLayer ReadLayer(const nlohmann::json& node, const DescriptionReader& reader)
{
    reader.Object(node);
    PictureLayer layer{ReadShape(node, reader), {}, {}, 0};
    bool stroked =
        std::holds_alternative<LineShape>(layer.shape) || std::holds_alternative<TextShape>(layer.shape);
    if (stroked)
    {
        // Color gives an empty value for an absent key, so the test below is what makes the colour
        // required; the painter uses a text's fill unchecked. The early return means that "fill"
        // and "outline" are not read for lines and texts.
        layer.fill = reader.Color(node, "color");
        if (!layer.fill)
        {
            reader.Fail("\"color\" is missing");
        }
        return layer;
    }
    layer.fill = reader.Color(node, "fill");
    layer.outline = reader.Color(node, "outline");
    if (layer.outline)
    {
        // "width" is required only beside an outline. A width of 0 is accepted and draws no
        // outline.
        layer.outlineWidth = reader.Number(node, "width", 0, MaxCoordinate);
    }
    if (!layer.fill && !layer.outline)
    {
        reader.Fail("a shape needs a \"fill\" or an \"outline\"");
    }
    return layer;
}

// The box [left, right] x [top, bottom] in picture coordinates, grown by a pixel for the
// anti-aliased edge and cut to the picture.
PixelBounds Cut(double left, double top, double right, double bottom, int width, int height)
{
    // A box wholly outside the picture collapses onto its edge: in a picture 128 wide, a shape
    // from x 200 to 220 gets left and right of 128, so its Area is 0 and the painter's loops skip
    // it.
    auto clampTo = [](double value, int limit)
    { return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit))); };
    return {clampTo(std::floor(left - 1), width), clampTo(std::floor(top - 1), height),
            clampTo(std::ceil(right + 1), width), clampTo(std::ceil(bottom + 1), height)};
}
} // namespace

double TextShape::Width() const
{
    // Each letter takes Advance columns, less the empty one after the last letter, so that the
    // visible letters are what gets centred. One letter at scale 4 is (6 - 1) * 4 = 20 pixels
    // wide.
    return (static_cast<double>(text.size()) * PixelFont::Advance - 1) * scale;
}

double TextShape::Height() const
{
    return PixelFont::GlyphHeight * scale;
}

PictureDescription PictureDescription::Read(const nlohmann::json& description,
                                            const DescriptionReader& reader)
{
    reader.Object(description);
    PictureDescription picture;
    auto size = reader.Pair(description, "size", 1, MaxSide);
    // Pair gives doubles, so a side of 128.5 would pass its range check and then be cut short by
    // the conversion to int.
    if (size[0] != std::floor(size[0]) || size[1] != std::floor(size[1]))
    {
        reader.Fail("\"size\" must be whole pixels");
    }
    picture.width = static_cast<int>(size[0]);
    picture.height = static_cast<int>(size[1]);
    const auto& layers = reader.Array(description, "layers", MaxLayers);
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        // Layers are counted from 1 in refusals and kept in the order of the description, which is
        // the drawing order.
        picture.layers.push_back(ReadLayer(layers[i], reader.Within(fmt::format("layer {}", i + 1))));
    }
    // Needs every layer, and the width and height set above. Four layers covering a 4096 x 4096
    // picture come to exactly 67108864 pixels and pass; a fifth is refused.
    if (picture.PaintedPixels() > MaxPaintedPixels)
    {
        reader.Fail(fmt::format("the layers cover {} pixels, more than {}", picture.PaintedPixels(),
                                MaxPaintedPixels));
    }
    return picture;
}

long long PictureDescription::PaintedPixels() const
{
    long long painted = 0;
    for (const auto& layer : layers)
    {
        // Adds whole boxes, so overlapping layers count again and a thin diagonal line counts for
        // all the pixels around it, just as the painter visits them.
        painted += Bounds(layer).Area();
    }
    return painted;
}

PixelBounds PictureDescription::Bounds(const PictureLayer& layer) const
{
    // Only the branch that fits the shape's type is compiled for it. The last one takes whatever
    // the others leave, which is TextShape, so a new shape type needs a branch of its own before
    // it.
    return std::visit(
        [this](const auto& shape) -> PixelBounds
        {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, RectangleShape>)
            {
                return Cut(shape.origin[0], shape.origin[1], shape.origin[0] + shape.size[0],
                           shape.origin[1] + shape.size[1], width, height);
            }
            else if constexpr (std::is_same_v<Shape, EllipseShape>)
            {
                return Cut(shape.center[0] - shape.radii[0], shape.center[1] - shape.radii[1],
                           shape.center[0] + shape.radii[0], shape.center[1] + shape.radii[1], width, height);
            }
            else if constexpr (std::is_same_v<Shape, PolygonShape>)
            {
                // Starts from the first point rather than from 0, so that a polygon lying wholly
                // to one side of the origin still gets a tight box.
                double left = shape.points[0][0], right = left, top = shape.points[0][1], bottom = top;
                for (const auto& point : shape.points)
                {
                    left = std::min(left, point[0]);
                    right = std::max(right, point[0]);
                    top = std::min(top, point[1]);
                    bottom = std::max(bottom, point[1]);
                }
                return Cut(left, top, right, bottom, width, height);
            }
            else if constexpr (std::is_same_v<Shape, LineShape>)
            {
                // The round ends reach half the width beyond both end points, so the box grows by
                // that much on every side.
                double half = shape.width / 2;
                return Cut(std::min(shape.from[0], shape.to[0]) - half,
                           std::min(shape.from[1], shape.to[1]) - half,
                           std::max(shape.from[0], shape.to[0]) + half,
                           std::max(shape.from[1], shape.to[1]) + half, width, height);
            }
            else
            {
                auto topLeft = shape.TopLeft();
                return Cut(topLeft[0], topLeft[1], topLeft[0] + shape.Width(), topLeft[1] + shape.Height(),
                           width, height);
            }
        },
        layer.shape);
}

} // namespace Courier
