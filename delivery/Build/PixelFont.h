#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Courier
{

// The content builder's own letters: a 5 x 7 pixel glyph for each of A-Z, 0-9, the space and
// the symbols + - * / . , : ! ? % # = < > ( ) ' and the heart (written '@'). Lower-case letters
// are drawn as upper-case ones.
class PixelFont
{
public:
    static constexpr int GlyphWidth = 5;
    static constexpr int GlyphHeight = 7;
    // Glyphs stand side by side with one empty column between them.
    static constexpr int Advance = GlyphWidth + 1;

    // A glyph as its rows from the top; bit 4 of a row is the leftmost pixel.
    using Glyph = std::array<std::uint8_t, GlyphHeight>;

    // The glyph of a character; empty when the font does not have it.
    static std::optional<Glyph> Find(char character);

    // Whether every character of the text has a glyph.
    static bool CanDraw(std::string_view text);
};

} // namespace Courier
