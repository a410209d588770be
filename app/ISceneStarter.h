#pragma once

#include <memory>

namespace ZQ::SceneLoom
{

// The start of a scene, with the context its caller handed over (empty when none was).
template <typename TContext> class ISceneStarter
{
public:
    virtual ~ISceneStarter() = default;
    virtual std::shared_ptr<TContext> Context() const = 0;
};

} // namespace ZQ::SceneLoom
