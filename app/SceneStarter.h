#pragma once

#include "app/ContextHolder.h"
#include "app/ISceneStarter.h"

#include "engine/Scenes/Component.h"

#include <memory>

namespace ZQ::SceneLoom
{

// The component that starts a scene. When it wakes — before any Start of the scene runs —
// it takes the context mounted for its type and empties the holder, so of two starters of
// one type the first to wake gets it. A starter of another type leaves the context mounted.
// Derived starters that override Awake call this Awake first.
template <typename TContext> class SceneStarter : public Engine::Component, public ISceneStarter<TContext>
{
public:
    std::shared_ptr<TContext> Context() const override { return _context; }
    bool HasContext() const { return static_cast<bool>(Context()); }

protected:
    void SetContext(std::shared_ptr<TContext> context) { _context = std::move(context); }

    void Awake() override
    {
        auto holder = ContextHolder<TContext>::Instance();
        SetContext(holder->Context());
        holder->UnMount();
    }

private:
    std::shared_ptr<TContext> _context;
};

} // namespace ZQ::SceneLoom
