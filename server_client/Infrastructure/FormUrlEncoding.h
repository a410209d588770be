#pragma once

#include "server_client/Infrastructure/StringDictionary.h"

#include <string>
#include <string_view>

namespace ZQ::Vantor::Infrastructure
{

// The application/x-www-form-urlencoded body of a game-server request, byte-exact on both
// sides of the wire.
class FormUrlEncoding
{
public:
    // Escapes byte by byte: a blank, every byte below 0x20 or above 0x7E and each of
    // @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` become "%" and two lower-case hex
    // digits; every other byte stays.
    static std::string Escape(std::string_view text);
    // name=value pairs joined by "&" in the dictionary's order, names and values escaped.
    static std::string Encode(const StringDictionary& fields);

    // The reverse, for the receiving side: "%hh" (either case) becomes its byte and "+" a
    // blank. A "%" without two hex digits throws std::invalid_argument.
    static std::string Unescape(std::string_view text);
    // Splits a body into its fields in wire order; a pair without "=" has an empty value,
    // and a repeated name keeps its first position and its last value.
    static StringDictionary Decode(std::string_view body);
};

} // namespace ZQ::Vantor::Infrastructure
