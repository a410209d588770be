#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZQ::Vantor::Domain
{

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64
{
public:
    static std::string Encode(const std::uint8_t* data, std::size_t size);
    static std::string Encode(const std::vector<std::uint8_t>& bytes)
    {
        return Encode(bytes.data(), bytes.size());
    }
    // Strict: a length that is not a multiple of four, a character outside the alphabet or
    // misplaced padding throws std::invalid_argument.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

} // namespace ZQ::Vantor::Domain
