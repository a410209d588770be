#pragma once

#include "app/Core/PreparableSceneConnect.h"
#include "app/IAssetBundleSceneProvider.h"

#include <fmt/format.h>

#include <memory>

namespace ZQ::SceneLoom::Core
{

// A pre-loading connection to a scene outside the build list: the bundle provider, when one
// is set, prepares the scene before the load starts.
template <typename TContext>
class PreparableAssetBundleSceneConnect final : public PreparableSceneConnect<TContext>
{
public:
    PreparableAssetBundleSceneConnect(std::string sceneName, LoadSceneFunction function,
                                      std::shared_ptr<TContext> context,
                                      std::shared_ptr<IAssetBundleSceneProvider> abProvider,
                                      WaitStream wait = std::nullopt)
        : PreparableSceneConnect<TContext>(std::move(sceneName), function, std::move(context),
                                           std::move(wait)),
          _abProvider(std::move(abProvider))
    {
    }

    void PrecedeLoad() override
    {
        if (this->IsPreceded())
        {
            return;
        }
        Engine::Log::Info(fmt::format("AB PrecedeLoad -> {0} / _abProvider : {1}", this->TargetScene(),
                                      _abProvider ? "True" : "False"));
        if (_abProvider)
        {
            _abProvider->PrepareLoadBundleScene(this->TargetScene());
        }
        PreparableSceneConnect<TContext>::PrecedeLoad();
    }

private:
    std::shared_ptr<IAssetBundleSceneProvider> _abProvider;
};

} // namespace ZQ::SceneLoom::Core
