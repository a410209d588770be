#include "server_client/Domain/Base64.h"

#include <array>
#include <stdexcept>

namespace ZQ::Vantor::Domain
{

namespace
{
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> DecodeTable()
{
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
    {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int>(i);
    }
    return table;
}
constexpr auto Values = DecodeTable();

[[noreturn]] void Invalid()
{
    throw std::invalid_argument("The input is not a valid Base64 text.");
}
} // namespace

std::string Base64::Encode(const std::uint8_t* data, std::size_t size)
{
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3)
    {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        text += Alphabet[(v >> 18) & 63];
        text += Alphabet[(v >> 12) & 63];
        text += Alphabet[(v >> 6) & 63];
        text += Alphabet[v & 63];
    }
    if (const std::size_t rest = size - i; rest > 0)
    {
        const unsigned v = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
        text += Alphabet[(v >> 18) & 63];
        text += Alphabet[(v >> 12) & 63];
        text += rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        Invalid();
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (padding == 1 && text[i + 2] == '=')
        {
            Invalid();
        }
        unsigned v = 0;
        for (int k = 0; k < 4; ++k)
        {
            const int value = k >= 4 - padding ? 0 : Values[static_cast<unsigned char>(text[i + k])];
            if (value < 0)
            {
                Invalid();
            }
            v = (v << 6) | static_cast<unsigned>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        if (padding < 2)
        {
            bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        if (padding < 1)
        {
            bytes.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return bytes;
}

} // namespace ZQ::Vantor::Domain
