#pragma once

#include <string>
#include <string_view>

namespace Courier
{

// Text that came from outside (a name from a catalog, a server's answer) made safe for a
// one-line message: in double quotes, with quotes, backslashes and control bytes escaped
// ("\n", "\0", "\x1b") and anything past MaxLength bytes cut off with "...".
class OutsideText
{
public:
    static constexpr std::size_t MaxLength = 200;
    static std::string Quoted(std::string_view text);
};

} // namespace Courier
