#pragma once

#include "app/IAssetBundleSceneProvider.h"
#include "app/IPreparableSceneConnect.h"
#include "app/ISceneConnect.h"

#include <memory>
#include <string>

namespace ZQ::SceneLoom
{

// Makes the connection classes for one context, its type included: a connection provider
// chooses the class by the scene without knowing the context's type.
class ISceneConnectFactory
{
public:
    virtual ~ISceneConnectFactory() = default;
    virtual std::shared_ptr<ISceneConnect> MakeSceneConnect(const std::string& sceneName) const = 0;
    virtual std::shared_ptr<ISceneConnect>
    MakeAssetBundleSceneConnect(const std::string& sceneName,
                                std::shared_ptr<IAssetBundleSceneProvider> abProvider) const = 0;
    virtual std::shared_ptr<IPreparableSceneConnect>
    MakePreparableSceneConnect(const std::string& sceneName) const = 0;
    virtual std::shared_ptr<IPreparableSceneConnect>
    MakePreparableAssetBundleSceneConnect(const std::string& sceneName,
                                          std::shared_ptr<IAssetBundleSceneProvider> abProvider) const = 0;
};

} // namespace ZQ::SceneLoom
