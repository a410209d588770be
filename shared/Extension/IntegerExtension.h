#pragma once

namespace Shared::Extension
{

struct IntegerExtension
{
    // True when bit index (0 = least significant) of filter is set, judged on its base-2
    // text: an index at or beyond the text's length is false; a negative filter is read as
    // its 32-bit two's-complement form.
    static bool HasFlag(int filter, int index);
};

} // namespace Shared::Extension
