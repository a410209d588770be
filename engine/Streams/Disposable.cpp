/*
 * Runs each end action at most once by marking the shared state or the composite disposed before
 * calling out.
 */
#include "engine/Streams/Disposable.h"

namespace Engine
{

void Disposable::Dispose() const
{
    if (!_state || _state->disposed)
    {
        return;
    }
    _state->disposed = true;
    _state->Run();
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
    // The loop reads only this local list, so an item's action may even destroy the composite.
    auto items = std::move(_items);
    _items.clear();
    for (const auto& item : items)
    {
        item.Dispose();
    }
}

} // namespace Engine
