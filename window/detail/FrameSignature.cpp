/*
 * Flattens a draw list into bytes, so that comparing two frames is a plain comparison of two
 * vectors. For each item it appends the common fields, then those that belong to the item's kind,
 * through a small writer that copies raw values. Whatever the painter comes to read in addition
 * must be added here too, or a change in it would not cause a repaint. Optional and
 * variable-length parts are preceded by a flag or a count, so different lists do not run together
 * into the same bytes.
 */
#include "window/detail/FrameSignature.h"

#include "engine/Rendering/LineRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace Engine::detail
{

namespace
{
class Writer
{
public:
    explicit Writer(std::vector<std::byte>& bytes) : _bytes(bytes) {}

    // Takes numbers, enums, flags and pointers as their bytes in memory. Types that own memory
    // fail the assertion, since their bytes would hold an address and not the contents.
    template <typename T> void Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* data = reinterpret_cast<const std::byte*>(&value);
        _bytes.insert(_bytes.end(), data, data + sizeof(T));
    }
    // Written field by field, so that padding or other members of the type cannot enter the
    // comparison.
    void Put(const Rect& rect)
    {
        Put(rect.x);
        Put(rect.y);
        Put(rect.width);
        Put(rect.height);
    }
    void Put(const Color& color)
    {
        Put(color.r);
        Put(color.g);
        Put(color.b);
        Put(color.a);
    }
    void Put(const std::string& text)
    {
        // The length goes first: without it the texts "ab" and "c" would give the same bytes as
        // "a" and "bc".
        Put(text.size());
        const auto* data = reinterpret_cast<const std::byte*>(text.data());
        _bytes.insert(_bytes.end(), data, data + text.size());
    }

private:
    std::vector<std::byte>& _bytes;
};
} // namespace

std::vector<std::byte> FrameSignature(const std::vector<DrawItem>& items)
{
    std::vector<std::byte> bytes;
    Writer out(bytes);
    for (const auto& item : items)
    {
        out.Put(item.kind);
        out.Put(item.rect);
        // The flag tells an item without a clip from one whose clip is followed by the same bytes.
        out.Put(item.clip.has_value());
        if (item.clip)
        {
            out.Put(*item.clip);
        }
        out.Put(item.scale);
        switch (item.kind)
        {
        case DrawItem::Kind::Clear:
            out.Put(item.clearFlags);
            out.Put(item.clearColor);
            break;
        case DrawItem::Kind::Line:
            out.Put(item.line->GetColor());
            out.Put(item.line->Width());
            out.Put(item.line->Positions().size());
            for (const auto& position : item.line->Positions())
            {
                out.Put(position.x);
                out.Put(position.y);
            }
            break;
        case DrawItem::Kind::Graphic:
            // The object's address stands for its identity; the fields that can change within the
            // same object follow it.
            out.Put(item.graphic.get());
            out.Put(item.graphic->Color());
            if (auto image = std::dynamic_pointer_cast<Image>(item.graphic))
            {
                // An image without a sprite writes a null pointer, so gaining or losing the sprite
                // counts as a change.
                out.Put(image->Sprite().get());
            }
            else if (auto raw = std::dynamic_pointer_cast<RawImage>(item.graphic))
            {
                out.Put(raw->Texture().get());
            }
            else if (auto text = std::dynamic_pointer_cast<Text>(item.graphic))
            {
                out.Put(text->GetText());
                out.Put(text->Font().get());
                out.Put(text->FontSize());
                out.Put(text->Alignment());
            }
            break;
        }
    }
    return bytes;
}

} // namespace Engine::detail
