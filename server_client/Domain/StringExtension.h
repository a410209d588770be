#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZQ::Vantor::Domain
{

// Shapes values before encryption and after decryption.
class StringExtension
{
public:
    // Base64 of the UTF-8 bytes.
    static std::string ToBase64String(std::string_view str);
    // Percent-encoding as a URI data component: every byte outside letters, digits and
    // "-", ".", "_", "~" becomes "%" and two upper-case hex digits.
    static std::string UrlEncode(std::string_view uri);
    // The part after the last comma; the whole text when there is none.
    static std::string SplitLast(std::string_view str);
    // Whole-text decimal parses; a malformed text throws std::invalid_argument, a value out
    // of range std::out_of_range.
    static int ToInt(std::string_view str);
    static long long ToLong(std::string_view str);

    // token + "," + the decimal or text form of param.
    template <typename T> static std::string AppendToken(const T& param, std::string_view token)
    {
        std::string result(token);
        result += ',';
        if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, char> && !std::same_as<T, bool>)
        {
            result += std::to_string(param);
        }
        else
        {
            result += std::string_view(param);
        }
        return result;
    }
};

} // namespace ZQ::Vantor::Domain
