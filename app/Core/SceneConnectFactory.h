#pragma once

#include "app/Core/AssetBundleSceneConnect.h"
#include "app/Core/PreparableAssetBundleSceneConnect.h"
#include "app/Core/PreparableSceneConnect.h"
#include "app/Core/SceneConnect.h"
#include "app/ISceneConnectFactory.h"

namespace ZQ::SceneLoom::Core
{

// The connection classes over TContext, each made with the function, context and wait given here.
template <typename TContext> class SceneConnectFactory final : public ISceneConnectFactory
{
public:
    SceneConnectFactory(LoadSceneFunction function, std::shared_ptr<TContext> context, WaitStream wait)
        : _function(function), _context(std::move(context)), _wait(std::move(wait))
    {
    }

    std::shared_ptr<ISceneConnect> MakeSceneConnect(const std::string& sceneName) const override
    {
        return std::make_shared<SceneConnect<TContext>>(sceneName, _function, _context, _wait);
    }
    std::shared_ptr<ISceneConnect>
    MakeAssetBundleSceneConnect(const std::string& sceneName,
                                std::shared_ptr<IAssetBundleSceneProvider> abProvider) const override
    {
        return std::make_shared<AssetBundleSceneConnect<TContext>>(sceneName, _function, _context,
                                                                   std::move(abProvider), _wait);
    }
    std::shared_ptr<IPreparableSceneConnect>
    MakePreparableSceneConnect(const std::string& sceneName) const override
    {
        return std::make_shared<PreparableSceneConnect<TContext>>(sceneName, _function, _context, _wait);
    }
    std::shared_ptr<IPreparableSceneConnect> MakePreparableAssetBundleSceneConnect(
        const std::string& sceneName, std::shared_ptr<IAssetBundleSceneProvider> abProvider) const override
    {
        return std::make_shared<PreparableAssetBundleSceneConnect<TContext>>(sceneName, _function, _context,
                                                                             std::move(abProvider), _wait);
    }

private:
    LoadSceneFunction _function;
    std::shared_ptr<TContext> _context;
    WaitStream _wait;
};

} // namespace ZQ::SceneLoom::Core
