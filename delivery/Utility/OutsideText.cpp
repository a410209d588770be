/*
 * Builds the quoted form of a text in one pass, byte by byte, stopping after MaxLength bytes.
 */
#include "delivery/Utility/OutsideText.h"

#include <fmt/format.h>

namespace Courier
{

std::string OutsideText::Quoted(std::string_view text)
{
    std::string quoted = "\"";
    // The limit counts input bytes, not output: 200 quotes give 402 characters, and the cut mark
    // appears from 201 bytes on.
    for (std::size_t i = 0; i < text.size() && i < MaxLength; ++i)
    {
        // Unsigned, so UTF-8 bytes of 0x80 and up miss the c < 0x20 test and pass unchanged.
        auto c = static_cast<unsigned char>(text[i]);
        switch (c)
        {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\0':
            quoted += "\\0";
            break;
        default:
            quoted +=
                c < 0x20 || c == 0x7f ? fmt::format("\\x{:02x}", c) : std::string(1, static_cast<char>(c));
        }
    }
    quoted += text.size() > MaxLength ? "...\"" : "\"";
    return quoted;
}

} // namespace Courier
