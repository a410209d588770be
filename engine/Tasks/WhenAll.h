#pragma once

#include "engine/Tasks/RunningTask.h"
#include "engine/Tasks/Task.h"

#include <coroutine>
#include <vector>

namespace Engine
{

namespace detail
{
// Suspends until every running task has finished; resumes directly from the last one.
template <typename T> struct AllFinished
{
    std::vector<RunningTask<T>>& tasks;
    int remaining = 0;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting)
    {
        for (auto& task : tasks)
        {
            if (!task.IsDone())
            {
                ++remaining;
                task.OnCompleted(
                    [this, awaiting]
                    {
                        if (--remaining == 0)
                        {
                            awaiting.resume();
                        }
                    });
            }
        }
        return remaining > 0;
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Runs all tasks at once and completes when every one has finished. The first failure (in
// the order of the tasks) is rethrown after all have finished; otherwise the results come
// in the order of the tasks.
template <typename T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    std::vector<RunningTask<T>> running;
    running.reserve(tasks.size());
    for (auto& task : tasks)
    {
        running.emplace_back(std::move(task));
    }
    co_await detail::AllFinished<T>{running};
    std::vector<T> results;
    results.reserve(running.size());
    for (auto& task : running)
    {
        results.push_back(std::move(task.Result()));
    }
    co_return results;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks)
{
    std::vector<RunningTask<void>> running;
    running.reserve(tasks.size());
    for (auto& task : tasks)
    {
        running.emplace_back(std::move(task));
    }
    co_await detail::AllFinished<void>{running};
    for (auto& task : running)
    {
        task.Result();
    }
}

} // namespace Engine
