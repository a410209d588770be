/*
 * Keeps the list of scene names that decides how long a cache entry lives. Names are compared
 * exactly.
 */
#include "shared/Resource/Provider/Core/ProvideResource.h"

#include <algorithm>

namespace Shared::Utility::Resource::Provider::Core
{

// The braces build a one-element list even from an empty name, so a new entry counts as in use.
ProvideResource::ProvideResource(std::string path, std::string bindSceneName, bool isBuildIn)
    : _bindSceneNames{std::move(bindSceneName)}, _path(std::move(path)), _isBuildIn(isBuildIn)
{
}

void ProvideResource::AddBindScene(const std::string& sceneName)
{
    // Duplicates are not filtered: a name added twice needs two removals.
    _bindSceneNames.push_back(sceneName);
}

void ProvideResource::RemoveBindScene(const std::string& sceneName)
{
    auto found = std::find(_bindSceneNames.begin(), _bindSceneNames.end(), sceneName);
    if (found != _bindSceneNames.end())
    {
        _bindSceneNames.erase(found);
    }
}

bool ProvideResource::IsUseScene(const std::string& sceneName) const
{
    return std::find(_bindSceneNames.begin(), _bindSceneNames.end(), sceneName) != _bindSceneNames.end();
}

} // namespace Shared::Utility::Resource::Provider::Core
