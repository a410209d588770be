#pragma once

#include "app/Core/SceneConnectFactory.h"
#include "app/IPreparableSceneConnect.h"
#include "app/ISceneConnect.h"
#include "app/ISceneConnectFactory.h"
#include "app/LoadSceneFunction.h"

#include <memory>
#include <string>

namespace ZQ::SceneLoom
{

// Builds the connection for a change of screen: towards the scene, loaded as the function
// says, carrying the context (may be empty) for the target scene's starter, after the wait
// stream (none: at once). Nothing is loaded before Connect. The typed members hand the
// context's type to the provider through a factory.
class ISceneConnectProvider
{
public:
    virtual ~ISceneConnectProvider() = default;

    template <typename TContext>
    std::shared_ptr<ISceneConnect> ProvideConnector(const std::string& sceneName, LoadSceneFunction func,
                                                    std::shared_ptr<TContext> context,
                                                    Core::WaitStream wait = std::nullopt)
    {
        return ProvideConnector(
            sceneName, Core::SceneConnectFactory<TContext>(func, std::move(context), std::move(wait)));
    }

    template <typename TContext>
    std::shared_ptr<IPreparableSceneConnect>
    ProvidePreparableSceneConnect(const std::string& sceneName, LoadSceneFunction func,
                                  std::shared_ptr<TContext> context, Core::WaitStream wait = std::nullopt)
    {
        return ProvidePreparableSceneConnect(
            sceneName, Core::SceneConnectFactory<TContext>(func, std::move(context), std::move(wait)));
    }

    virtual std::shared_ptr<ISceneConnect> ProvideConnector(const std::string& sceneName,
                                                            const ISceneConnectFactory& factory) = 0;
    virtual std::shared_ptr<IPreparableSceneConnect>
    ProvidePreparableSceneConnect(const std::string& sceneName, const ISceneConnectFactory& factory) = 0;
};

} // namespace ZQ::SceneLoom
