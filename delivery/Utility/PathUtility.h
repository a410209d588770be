#pragma once

#include <string>
#include <string_view>

namespace Courier
{

class PathUtility
{
public:
    // left + "/" + right, without a second separator when left already ends with "/" (also for
    // URLs); right alone when left is empty.
    static std::string CombineAssetPath(std::string_view left, std::string_view right);
};

} // namespace Courier
