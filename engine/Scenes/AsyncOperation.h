#pragma once

#include "engine/Tasks/Waits.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

namespace detail
{
class SceneWorld;
}

// A scene load or unload in progress. It takes effect in the SceneChange phase of a frame;
// then Progress becomes 1, IsDone true and the completion callbacks run, in that phase, in
// the order they were added. A load whose activation is held back stops at Progress 0.9
// and keeps later loads and unloads waiting behind it until activation is allowed again; a
// held-back load that nobody holds any more, or whose scene (the one active when it was asked
// for, where its owner lives) has unloaded or is replaced by a later change, is cancelled
// (logged as a warning) and never completes, so it cannot hold the queue for good.
// `co_await *operation` from a task or routine resumes in the frame after completion (at
// once when it is already done). Main thread only.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation>
{
public:
    bool IsDone() const { return _isDone; }
    float Progress() const { return _progress; }

    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Runs the callback on completion, or at once when already done.
    void OnCompleted(std::function<void()> callback);

    WaitUntil operator co_await() const;

private:
    friend class detail::SceneWorld;
    AsyncOperation() = default;
    void Hold() { _progress = 0.9f; }
    void Complete();

    bool _isDone = false;
    float _progress = 0;
    bool _allowSceneActivation = true;
    std::vector<std::function<void()>> _completed;
};

} // namespace Engine
