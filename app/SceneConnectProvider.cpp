/*
 * Routes a scene name to one of a factory's connection classes. Both Provide methods test the name
 * against the build list through InAssetBundle, which reads each entry's path as a plain name; the
 * stored bundle provider is passed on only for names not found there.
 */
#include "app/SceneConnectProvider.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"

namespace ZQ::SceneLoom
{

void SceneConnectProvider::SetupAssetBundleScene(std::shared_ptr<IAssetBundleSceneProvider> provider)
{
    _abProvider = std::move(provider);
}

std::shared_ptr<ISceneConnect> SceneConnectProvider::ProvideConnector(const std::string& sceneName,
                                                                      const ISceneConnectFactory& factory)
{
    // _abProvider may be null here; a name outside the list still takes the bundle-aware branch.
    return InAssetBundle(sceneName) ? factory.MakeAssetBundleSceneConnect(sceneName, _abProvider)
                                    : factory.MakeSceneConnect(sceneName);
}

std::shared_ptr<IPreparableSceneConnect>
SceneConnectProvider::ProvidePreparableSceneConnect(const std::string& sceneName,
                                                    const ISceneConnectFactory& factory)
{
    Engine::Log::Info("ProvidePreparableSceneConnect sceneName : " + sceneName);
    return InAssetBundle(sceneName) ? factory.MakePreparableAssetBundleSceneConnect(sceneName, _abProvider)
                                    : factory.MakePreparableSceneConnect(sceneName);
}

bool SceneConnectProvider::InAssetBundle(const std::string& sceneName)
{
    // The list is scanned afresh on each call, so scenes registered later count.
    for (int index = 0; index < Engine::SceneManager::SceneCountInBuildSettings(); ++index)
    {
        if (ConvertBuildIndexToName(index) == sceneName)
        {
            return false;
        }
    }
    return true;
}

std::string SceneConnectProvider::ConvertBuildIndexToName(int index)
{
    auto path = Engine::SceneManager::GetScenePathByBuildIndex(index);
    if (path.empty())
    {
        return {};
    }
    auto slash = path.rfind('/');
    auto file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    // Only the last extension goes: "Data/Dotted.v2.scene" gives "Dotted.v2", and a path such as
    // "Twins" comes back whole.
    return dot == std::string::npos ? file : file.substr(0, dot);
}

} // namespace ZQ::SceneLoom
