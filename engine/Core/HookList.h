#pragma once

#include "engine/Streams/Disposable.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

// An ordered list of callbacks run together, on the main thread. Callbacks run in the order
// they were added; one added while the list runs first runs on the next Run. An exception a
// callback throws is logged with Log::Exception and the later callbacks still run. Removing
// (through the returned Disposable) is safe at any time, also from inside a callback: the
// entry is marked, never called again, and swept once no run is going on; what the callback
// holds goes when it is removed (after its run, when it removes itself), or with the list.
// Adding and removing cost constant time on average, however many entries the list holds,
// and each hook is one allocation: its callback and what its Disposable needs.
class HookList
{
public:
    HookList();
    ~HookList();
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    template <typename F>
    requires std::is_invocable_v<std::decay_t<F>&> Disposable Add(F&& callback)
    {
        auto hook = std::make_shared<Callback<std::decay_t<F>>>(std::forward<F>(callback), _state);
        Insert(hook);
        return Disposable(std::move(hook));
    }
    void Run();
    std::size_t Count() const;

private:
    struct State;
    // A hook is the state of its own Disposable: disposing it removes it from its list.
    struct Hook : Disposable::State
    {
        explicit Hook(const std::shared_ptr<HookList::State>& owner) : list(owner) {}
        void Run() override;
        virtual void Call() = 0;
        // Drops the callback and what it holds.
        virtual void Release() = 0;

        std::weak_ptr<HookList::State> list;
        bool removed = false;
    };
    template <typename F> struct Callback final : Hook
    {
        Callback(F f, const std::shared_ptr<HookList::State>& owner) : Hook(owner), callback(std::move(f)) {}
        void Call() override { (*callback)(); }
        void Release() override { callback.reset(); }
        std::optional<F> callback;
    };
    struct State
    {
        // In the order added; a hook stays in place while its callback runs, and removed
        // hooks are erased in bulk.
        std::vector<std::shared_ptr<Hook>> hooks;
        std::size_t live = 0;
        int running = 0;
        ~State();
        void Remove(Hook& hook);
        void Sweep();
    };
    void Insert(std::shared_ptr<Hook> hook);

    std::shared_ptr<State> _state;
};

} // namespace Engine
