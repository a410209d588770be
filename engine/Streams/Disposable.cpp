#include "engine/Streams/Disposable.h"

namespace Engine
{

Disposable::Disposable(std::function<void()> dispose) : _state(std::make_shared<State>())
{
    _state->dispose = std::move(dispose);
}

void Disposable::Dispose() const
{
    if (!_state || _state->disposed)
    {
        return;
    }
    _state->disposed = true;
    // Move the action out first: it may drop the last reference to whatever owns us.
    auto action = std::move(_state->dispose);
    _state->dispose = nullptr;
    if (action)
    {
        action();
    }
}

bool Disposable::IsDisposed() const
{
    return !_state || _state->disposed;
}

void CompositeDisposable::Add(Disposable disposable)
{
    if (_disposed)
    {
        disposable.Dispose();
        return;
    }
    _items.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose()
{
    if (_disposed)
    {
        return;
    }
    _disposed = true;
    auto items = std::move(_items);
    _items.clear();
    for (const auto& item : items)
    {
        item.Dispose();
    }
}

} // namespace Engine
