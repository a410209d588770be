/*
 * Builds a form body by escaping each name and value separately, so that the joining "&" and "="
 * cannot be confused with the same characters inside a field.
 */
#include "engine/Web/WebForm.h"

namespace Engine
{

namespace
{
bool StaysUnescaped(unsigned char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '*' || byte == '-' || byte == '.' || byte == '_';
}
} // namespace

std::string EscapeFormComponent(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        // Unsigned, so that bytes from 0x80 up give a hex index of 0 to 15: 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (StaysUnescaped(byte))
        {
            escaped += c;
        }
        else if (byte == ' ')
        {
            escaped += '+';
        }
        else
        {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

std::string EncodeWebForm(const WebFormFields& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
    {
        // Even a first field with empty name and value leaves "=" in the body, so this test holds
        // for every later field.
        if (!body.empty())
        {
            body += '&';
        }
        body += EscapeFormComponent(name);
        body += '=';
        body += EscapeFormComponent(value);
    }
    return body;
}

} // namespace Engine
