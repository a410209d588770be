#pragma once

#include "app/ISceneConnectProvider.h"
#include "shared/Utility/Locator.h"

#include <memory>

namespace Tessel
{

// Leaves the current screen for the named scene, handing it the context (a single load through
// the scene connector of the locator). Main thread only.
template <typename TContext> void OpenScene(const char* sceneName, std::shared_ptr<TContext> context)
{
    Shared::Utility::Locator::Instance()
        ->Resolve<ZQ::SceneLoom::ISceneConnectProvider>()
        ->ProvideConnector<TContext>(sceneName, ZQ::SceneLoom::LoadSceneFunction::Single, std::move(context))
        ->Connect();
}

} // namespace Tessel
