/*
 * Joins two parts with a slash, added only when the left part is not empty and lacks one at its
 * end.
 */
#include "delivery/Utility/PathUtility.h"

namespace Courier
{

std::string PathUtility::CombineAssetPath(std::string_view left, std::string_view right)
{
    if (left.empty())
    {
        return std::string(right);
    }
    std::string path(left);
    if (path.back() != '/')
    {
        path += '/';
    }
    path += right;
    return path;
}

} // namespace Courier
