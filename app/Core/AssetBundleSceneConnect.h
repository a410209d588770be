#pragma once

#include "app/Core/SceneConnect.h"
#include "app/IAssetBundleSceneProvider.h"

#include <memory>

namespace ZQ::SceneLoom::Core
{

// A connection to a scene outside the build list: the bundle provider, when one is set,
// prepares the scene first; then it connects as SceneConnect does.
template <typename TContext> class AssetBundleSceneConnect final : public SceneConnect<TContext>
{
public:
    AssetBundleSceneConnect(std::string sceneName, LoadSceneFunction function,
                            std::shared_ptr<TContext> context,
                            std::shared_ptr<IAssetBundleSceneProvider> abProvider,
                            WaitStream wait = std::nullopt)
        : SceneConnect<TContext>(std::move(sceneName), function, std::move(context), std::move(wait)),
          _abProvider(std::move(abProvider))
    {
    }

    void Connect() override
    {
        if (_abProvider)
        {
            _abProvider->PrepareLoadBundleScene(this->TargetScene());
        }
        SceneConnect<TContext>::Connect();
    }

private:
    std::shared_ptr<IAssetBundleSceneProvider> _abProvider;
};

} // namespace ZQ::SceneLoom::Core
