#pragma once

#include "app/IAssetBundleSceneProvider.h"
#include "app/ISceneConnectProvider.h"
#include "app/Singleton.h"

#include <memory>
#include <string>

namespace ZQ::SceneLoom
{

// Chooses the connection class by whether the scene is in the build list: a scene that is
// not gets the bundle-aware class, which first asks the bundle provider (when one is set)
// to prepare it. Main thread only.
class SceneConnectProvider final : public Singleton<SceneConnectProvider>, public ISceneConnectProvider
{
public:
    using ISceneConnectProvider::ProvideConnector;
    using ISceneConnectProvider::ProvidePreparableSceneConnect;

    void SetupAssetBundleScene(std::shared_ptr<IAssetBundleSceneProvider> provider);

    std::shared_ptr<ISceneConnect> ProvideConnector(const std::string& sceneName,
                                                    const ISceneConnectFactory& factory) override;
    // Logs "ProvidePreparableSceneConnect sceneName : <name>".
    std::shared_ptr<IPreparableSceneConnect>
    ProvidePreparableSceneConnect(const std::string& sceneName, const ISceneConnectFactory& factory) override;

private:
    friend Singleton<SceneConnectProvider>;
    SceneConnectProvider() = default;

    // True when no build-list entry has the name (compared exactly).
    static bool InAssetBundle(const std::string& sceneName);
    // The file name without extension of the build-list path at the index; "" for none.
    static std::string ConvertBuildIndexToName(int index);

    std::shared_ptr<IAssetBundleSceneProvider> _abProvider;
};

} // namespace ZQ::SceneLoom
