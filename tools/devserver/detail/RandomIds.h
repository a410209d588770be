#pragma once

#include <string>

namespace Tessel::DevServer::detail
{

// Identifiers and tokens from the cryptographically secure generator. Every character they
// use is unreserved in URLs, so they travel unchanged through the client's escaping.
class RandomIds
{
public:
    // 2 × byteCount lower-case hex digits.
    static std::string Hex(int byteCount);
    // A decimal number of exactly digitCount digits (no leading zero).
    static std::string Digits(int digitCount);
    // Upper-case letters and digits without the easily confused 0, 1, I and O.
    static std::string Code(int length);
};

} // namespace Tessel::DevServer::detail
