#pragma once

#include <string>
#include <string_view>

namespace Courier
{

// Percent-encoding of URI parts (upper-case hex digits, UTF-8 bytes as they are).
class UriEscaping
{
public:
    // Every character outside the unreserved set (A-Z a-z 0-9 - . _ ~) encoded: "a b/c" is "a%20b%2Fc".
    static std::string EscapeDataString(std::string_view text);
    // As EscapeDataString, but '/' stays a path separator: "a b/c" is "a%20b/c".
    static std::string EscapePath(std::string_view text);
};

} // namespace Courier
