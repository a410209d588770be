#include "delivery/Storage/UriEscaping.h"

namespace Courier
{

namespace
{
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string Escape(std::string_view text, bool keepSlash)
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text)
    {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || (keepSlash && c == '/'))
        {
            escaped += ch;
        }
        else
        {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0xF];
        }
    }
    return escaped;
}
} // namespace

std::string UriEscaping::EscapeDataString(std::string_view text)
{
    return Escape(text, false);
}

std::string UriEscaping::EscapePath(std::string_view text)
{
    return Escape(text, true);
}

} // namespace Courier
