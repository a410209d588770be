#include "server_client/Infrastructure/FormUrlEncoding.h"

#include <array>
#include <stdexcept>

namespace ZQ::Vantor::Infrastructure
{

namespace
{
constexpr std::string_view EscapedSigns = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

constexpr std::array<bool, 256> EscapeTable()
{
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
    {
        table[c] = c <= 0x20 || c > 0x7E;
    }
    for (char c : EscapedSigns)
    {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}
constexpr auto MustEscape = EscapeTable();

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

std::string FormUrlEncoding::Escape(std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() * 3 / 2);
    for (const char ch : text)
    {
        const auto c = static_cast<unsigned char>(ch);
        if (MustEscape[c])
        {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 15];
        }
        else
        {
            escaped += ch;
        }
    }
    return escaped;
}

std::string FormUrlEncoding::Encode(const StringDictionary& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
    {
        if (!body.empty())
        {
            body += '&';
        }
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}

std::string FormUrlEncoding::Unescape(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
        {
            plain += ' ';
        }
        else if (text[i] == '%')
        {
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
            if (low < 0)
            {
                throw std::invalid_argument("malformed percent escape in form text");
            }
            plain += static_cast<char>(high * 16 + low);
            i += 2;
        }
        else
        {
            plain += text[i];
        }
    }
    return plain;
}

StringDictionary FormUrlEncoding::Decode(std::string_view body)
{
    StringDictionary fields;
    while (!body.empty())
    {
        const auto amp = body.find('&');
        const auto pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty())
        {
            continue;
        }
        const auto equals = pair.find('=');
        auto name = Unescape(pair.substr(0, equals));
        fields[std::move(name)] =
            equals == std::string_view::npos ? std::string() : Unescape(pair.substr(equals + 1));
    }
    return fields;
}

} // namespace ZQ::Vantor::Infrastructure
