#include "data/detail/ErrorText.h"

#include <fmt/format.h>

namespace Tessel::detail
{

namespace
{
// The length of the UTF-8 sequence at the start of text, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size())
    {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
        {
            return 0;
        }
    }
    return length;
}
} // namespace

std::string QuotedForError(std::string_view text, std::size_t limit)
{
    std::string shown = "\"";
    std::size_t at = 0;
    while (at < text.size())
    {
        const auto length = Utf8SequenceLength(text.substr(at));
        if (at + std::max<std::size_t>(length, 1) > limit)
        {
            break;
        }
        const auto c = static_cast<unsigned char>(text[at]);
        if (length == 0)
        {
            shown += fmt::format("\\x{:02x}", c);
            ++at;
            continue;
        }
        if (c == '"' || c == '\\')
        {
            shown += '\\';
            shown += static_cast<char>(c);
        }
        else if (c < 0x20 || c == 0x7F)
        {
            shown += fmt::format("\\u{:04x}", c);
        }
        else
        {
            shown.append(text.substr(at, length));
        }
        at += length;
    }
    shown += '"';
    if (at < text.size())
    {
        shown += "…";
    }
    return shown;
}

} // namespace Tessel::detail
