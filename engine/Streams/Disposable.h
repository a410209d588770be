#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

// Ends something: a subscription, a frame hook, a registration. Copies share one state,
// so disposing any copy disposes all; disposing twice does nothing. Dropping a Disposable
// without calling Dispose leaves the subscription running. The action is kept inside the
// shared state (one allocation per Disposable), and released once it has run.
class Disposable
{
public:
    Disposable() = default;
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Disposable> &&
             std::is_invocable_v<std::decay_t<F>&>) explicit Disposable(F&& dispose)
        : _state(std::make_shared<Action<std::decay_t<F>>>(std::forward<F>(dispose)))
    {
    }

    // The state copies share. A thing that is itself what a Disposable ends (a frame hook)
    // may derive from it and serve as the state, which spares a separate action object.
    struct State
    {
        bool disposed = false;
        virtual ~State() = default;
        // Runs the action once and releases it; the state may be gone when it returns.
        virtual void Run() = 0;
    };
    explicit Disposable(std::shared_ptr<State> state) : _state(std::move(state)) {}

    void Dispose() const;
    bool IsDisposed() const;

    static Disposable Empty() { return Disposable(); }

private:
    template <typename F> struct Action final : State
    {
        explicit Action(F action) : action(std::move(action)) {}
        void Run() override
        {
            // Move the action out first: it may drop the last reference to this state.
            auto taken = std::move(*action);
            action.reset();
            if constexpr (std::is_constructible_v<bool, F&>)
            {
                if (!taken)
                {
                    return;
                }
            }
            taken();
        }
        std::optional<F> action;
    };
    std::shared_ptr<State> _state;
};

// Holds several disposables and disposes them together; adding to a disposed composite
// disposes the added one at once.
class CompositeDisposable
{
public:
    void Add(Disposable disposable);
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

} // namespace Engine
