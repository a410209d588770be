#pragma once

#include <string_view>

namespace ZQ::Vantor::Domain
{

class Utf8
{
public:
    // Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates, nothing
    // above U+10FFFF.
    static bool IsValid(std::string_view bytes);
};

} // namespace ZQ::Vantor::Domain
