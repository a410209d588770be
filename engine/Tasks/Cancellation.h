#pragma once

#include "engine/Streams/Disposable.h"
#include "engine/Tasks/OperationCanceledException.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine
{

namespace detail
{
struct CancelState;
}

// Read side of a cancellation source. A default token can never be cancelled.
// Waiting tasks notice a cancellation on the next frame poll; registered callbacks run
// synchronously inside Cancel, on the main thread, in registration order. Every callback
// runs even when one throws; Cancel then rethrows the first exception and logs the others.
class CancellationToken
{
public:
    CancellationToken() = default;
    static CancellationToken None() { return CancellationToken(); }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const;
    // Runs callback on cancellation, or at once when already cancelled.
    Disposable Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancelState> _state;
};

// Copies of a source share one state.
class CancellationTokenSource
{
public:
    CancellationTokenSource();

    CancellationToken Token() const;
    void Cancel() const;
    bool IsCancellationRequested() const;
    // Cancels once the given seconds of scaled frame time have passed; a later call replaces
    // the earlier timer.
    void CancelAfter(double seconds) const;

    // A source that is cancelled when any of the tokens is (or on its own Cancel).
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<detail::CancelState> _state;
};

} // namespace Engine
