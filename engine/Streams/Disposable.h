#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

// Ends something: a subscription, a frame hook, a registration. Copies share one state,
// so disposing any copy disposes all; disposing twice does nothing. Dropping a Disposable
// without calling Dispose leaves the subscription running.
class Disposable
{
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose);

    void Dispose() const;
    bool IsDisposed() const;

    static Disposable Empty() { return Disposable(); }

private:
    struct State
    {
        std::function<void()> dispose;
        bool disposed = false;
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
