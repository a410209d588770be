#pragma once

#include "engine/Core/TypeId.h"

#include <string>

namespace Shared::Utility::Resource::Provider::Core
{

// The cache key of a loaded asset: its path and the type it was loaded as (one path can hold a
// text and a picture). Keys order by path first, and a path alone compares with them, so a
// lookup by path (equal_range) finds every type loaded from it.
struct PathTypeKey
{
    std::string path;
    Engine::TypeId type;
};

struct PathTypeKeyLess
{
    using is_transparent = void;
    bool operator()(const PathTypeKey& a, const PathTypeKey& b) const
    {
        return a.path != b.path ? a.path < b.path : a.type < b.type;
    }
    bool operator()(const PathTypeKey& a, const std::string& path) const { return a.path < path; }
    bool operator()(const std::string& path, const PathTypeKey& b) const { return path < b.path; }
};

} // namespace Shared::Utility::Resource::Provider::Core
