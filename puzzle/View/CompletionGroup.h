#pragma once

#include "engine/Tasks/Waits.h"

#include <functional>
#include <memory>

namespace Tessel
{

// Counts the animations a step of a sequence started, so the step can wait for all of them:
// each Add() hands out a callback to pass as onCompleted; Wait() is ready once every one
// ran (at once when they all ran already, as with zero-length animations).
class CompletionGroup
{
public:
    std::function<void()> Add()
    {
        ++*_pending;
        return [pending = _pending, called = false]() mutable
        {
            if (!called)
            {
                called = true;
                --*pending;
            }
        };
    }
    bool IsDone() const { return *_pending == 0; }
    Engine::WaitUntil Wait() const
    {
        return Engine::WaitUntil([pending = _pending] { return *pending == 0; });
    }

private:
    std::shared_ptr<int> _pending = std::make_shared<int>(0);
};

} // namespace Tessel
