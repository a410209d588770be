#include "server_client/Domain/StringExtension.h"

#include "server_client/Domain/Base64.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace ZQ::Vantor::Domain
{

namespace
{
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

template <typename T> T ParseWhole(std::string_view str, const char* what)
{
    T value{};
    const auto* end = str.data() + str.size();
    const auto [stop, error] = std::from_chars(str.data(), end, value);
    if (error == std::errc::result_out_of_range)
    {
        throw std::out_of_range("\"" + std::string(str) + "\" is out of range for " + what);
    }
    if (error != std::errc() || stop != end || str.empty())
    {
        throw std::invalid_argument("\"" + std::string(str) + "\" is not " + what);
    }
    return value;
}
} // namespace

std::string StringExtension::ToBase64String(std::string_view str)
{
    return Base64::Encode(reinterpret_cast<const std::uint8_t*>(str.data()), str.size());
}

std::string StringExtension::UrlEncode(std::string_view uri)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(uri.size());
    for (const char ch : uri)
    {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
        {
            encoded += ch;
        }
        else
        {
            encoded += '%';
            encoded += Hex[c >> 4];
            encoded += Hex[c & 15];
        }
    }
    return encoded;
}

std::string StringExtension::SplitLast(std::string_view str)
{
    const auto comma = str.rfind(',');
    return std::string(comma == std::string_view::npos ? str : str.substr(comma + 1));
}

int StringExtension::ToInt(std::string_view str)
{
    return ParseWhole<int>(str, "a 32-bit integer");
}

long long StringExtension::ToLong(std::string_view str)
{
    return ParseWhole<long long>(str, "a 64-bit integer");
}

} // namespace ZQ::Vantor::Domain
