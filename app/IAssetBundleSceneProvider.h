#pragma once

#include <string>

namespace ZQ::SceneLoom
{

// Called before a scene that is not in the build list is loaded, to make it loadable.
class IAssetBundleSceneProvider
{
public:
    virtual ~IAssetBundleSceneProvider() = default;
    virtual void PrepareLoadBundleScene(const std::string& sceneName) = 0;
};

} // namespace ZQ::SceneLoom
