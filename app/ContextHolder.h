#pragma once

#include "app/Singleton.h"

#include <memory>

namespace ZQ::SceneLoom
{

// Carries a context of one type from a scene connection to the starter of the next scene:
// one holder per context type, holding at most one context. Main thread only.
template <typename TContext> class ContextHolder final : public Singleton<ContextHolder<TContext>>
{
public:
    const std::shared_ptr<TContext>& Context() const { return _context; }
    bool IsValidContext() const { return static_cast<bool>(_context); }
    // Holds the context, replacing any held one.
    void Mount(std::shared_ptr<TContext> context) { _context = std::move(context); }
    void UnMount() { _context.reset(); }

private:
    friend Singleton<ContextHolder>;
    ContextHolder() = default;

    std::shared_ptr<TContext> _context;
};

} // namespace ZQ::SceneLoom
