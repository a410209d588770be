/*
 * Converts between PNG bytes in memory and RGBA8 pixels through libpng. Both directions give
 * libpng callbacks that read from or append to memory, and row pointers into one contiguous pixel
 * buffer. An error inside libpng stores its message in a local string and jumps back to the setjmp
 * of the running method, which frees the libpng structures and throws std::runtime_error.
 */
#include "engine/Assets/Texture2D.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace Engine
{

namespace
{

// A read position in the PNG bytes; Offset never passes the size of Data, because ReadPngBytes
// checks before it advances.
struct PngReadState
{
    std::span<const std::byte> Data;
    std::size_t Offset = 0;
};

// libpng requires that an error handler does not return, so it leaves by a jump once the message
// is stored.
[[noreturn]] void ThrowPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to Offset, which could overflow. With 100
    // bytes, Offset 96 and a request for 8, only 4 are left and reading fails.
    if (state->Data.size() - state->Offset < count)
        png_error(png, "file ends early");
    std::memcpy(out, state->Data.data() + state->Offset, count);
    state->Offset += count;
}

void WritePngBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<std::byte>*>(png_get_io_ptr(png));
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    out->insert(out->end(), bytes, bytes + count);
}

// The output is a vector and needs no flushing, but a null flush callback would make libpng use
// its default one, made for a FILE.
void FlushNothing(png_structp) {}

} // namespace

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : Asset(std::move(name)), _width(width), _height(height), _rgba(std::move(rgba))
{
    // The signs are tested first, since a negative side would turn into a huge unsigned number. A
    // 2 by 2 picture needs 16 bytes.
    if (width < 0 || height < 0 || _rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Texture2D " + Name() + ": pixel count does not match its size");
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::string name, std::span<const std::byte> png)
{
    std::string error;
    png_structp reader =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, ThrowPngError, IgnorePngWarning);
    if (reader == nullptr)
        throw std::runtime_error("Texture2D " + name + ": cannot start the PNG reader");
    png_infop info = png_create_info_struct(reader);
    PngReadState state{png, 0};
    std::vector<std::uint8_t> pixels;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_bytep> rows;
    // Returns 0 when first called; a libpng error further down comes back here with a nonzero
    // value.
    if (setjmp(png_jmpbuf(reader)) != 0)
    {
        png_destroy_read_struct(&reader, &info, nullptr);
        throw std::runtime_error("Texture2D " + name + ": not a readable PNG (" + error + ")");
    }
    png_set_read_fn(reader, &state, ReadPngBytes);
    // Must come before png_read_info, which checks the sides in the header against these limits,
    // before the pixel buffer is sized from them.
    png_set_user_limits(reader, MaxSide, MaxSide);
    png_read_info(reader, info);
    width = png_get_image_width(reader, info);
    height = png_get_image_height(reader, info);
    // Together these steps bring every colour type to four 8-bit channels: palettes and low bit
    // depths are expanded, 16 bits cut to 8, grey spread to RGB, and opaque alpha added where
    // there is none. The buffer size below relies on it.
    png_set_expand(reader);
    png_set_strip_16(reader);
    png_set_gray_to_rgb(reader);
    png_set_add_alpha(reader, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(reader);
    png_read_update_info(reader, info);
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    // A 3 by 2 picture has 24 bytes, with rows starting at 0 and 12. The pixels must not be
    // resized after this, or the pointers would dangle.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(reader, rows.data());
    png_read_end(reader, nullptr);
    png_destroy_read_struct(&reader, &info, nullptr);
    // The casts to int cannot overflow, as neither side exceeds MaxSide.
    return std::make_shared<Texture2D>(std::move(name), static_cast<int>(width), static_cast<int>(height),
                                       std::move(pixels));
}

std::vector<std::byte> Texture2D::EncodePng() const
{
    std::string error;
    png_structp writer =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, ThrowPngError, IgnorePngWarning);
    if (writer == nullptr)
        throw std::runtime_error("Texture2D " + Name() + ": cannot start the PNG writer");
    png_infop info = png_create_info_struct(writer);
    std::vector<std::byte> out;
    std::vector<png_bytep> rows(_height);
    if (setjmp(png_jmpbuf(writer)) != 0)
    {
        png_destroy_write_struct(&writer, &info);
        throw std::runtime_error("Texture2D " + Name() + ": cannot write PNG (" + error + ")");
    }
    png_set_write_fn(writer, &out, WritePngBytes, FlushNothing);
    png_set_IHDR(writer, info, _width, _height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    // libpng asks for writable row pointers but only reads from them when writing.
    for (int y = 0; y < _height; ++y)
        rows[y] = const_cast<png_bytep>(_rgba.data() + static_cast<std::size_t>(y) * _width * 4);
    png_write_image(writer, rows.data());
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return out;
}

} // namespace Engine
