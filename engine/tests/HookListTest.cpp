/*
 * Exercises a HookList whose entries are added, removed or throw while it is running, and a
 * FrameLoop's order of phases, posted work and waiting tasks within one frame. Callbacks append to
 * local vectors that are compared afterwards, so an expectation fixes both which callbacks ran and
 * in what order. The FrameLoopTest cases take their loop and log from LoopFixture, while the
 * others build what they need themselves.
 */
#include "engine/Core/FrameLoop.h"
#include "engine/Core/HookList.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Tasks/Waits.h"

#include "support/LoopFixture.h"

#include <string>
#include <vector>

using namespace Engine;

TEST(HookListTest, RemovingFromInsideACallbackIsSafeAndAddedEntriesRunNextTime)
{
    HookList hooks;
    std::vector<std::string> calls;
    // Declared ahead of the first callback, which captures it by reference; it gets its value
    // further down, before Run is called.
    Disposable second;
    auto first = hooks.Add(
        [&]
        {
            calls.push_back("first");
            // Removes an entry that the current run has not reached yet, so it must be skipped
            // without "third" being skipped too.
            second.Dispose();
            // The returned Disposable is dropped here, yet the entry runs in the next pass:
            // letting go of a Disposable does not remove its entry, only Dispose does.
            hooks.Add([&] { calls.push_back("added"); });
        });
    second = hooks.Add([&] { calls.push_back("second"); });
    hooks.Add([&] { calls.push_back("third"); });
    hooks.Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    // Left in place, this entry would run again in the second pass and add another "added" entry.
    first.Dispose();
    calls.clear();
    hooks.Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

class FrameLoopTest : public LoopFixture
{
};

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder)
{
    std::vector<std::string> order;
    // Registered out of phase order, so that the expected order cannot come from the order of
    // registration.
    loop.AddHook(FramePhase::Draw, [&] { order.push_back("draw"); });
    loop.AddHook(FramePhase::SceneChange, [&] { order.push_back("scene"); });
    loop.AddHook(FramePhase::LateUpdate, [&] { order.push_back("late"); });
    loop.AddHook(FramePhase::Update,
                 [&]
                 {
                     order.push_back("update");
                     // Work posted during Update runs in the same frame, ahead of LateUpdate.
                     loop.Post([&] { order.push_back("posted"); });
                 });
    loop.AddHook(FramePhase::Input, [&] { order.push_back("input"); });
    loop.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "posted", "late", "scene", "draw"}));
}

TEST_F(FrameLoopTest, RunUntilStopsAtThePredicateOrTheFrameLimit)
{
    EXPECT_TRUE(loop.RunUntil([] { return Time::FrameCount() == 5; }, 100));
    EXPECT_EQ(Time::FrameCount(), 5);
    // This predicate cannot hold, so the limit ends the run: 10 more frames on top of 5 give 15,
    // and the result is false.
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 10));
    EXPECT_EQ(Time::FrameCount(), 15);
}

TEST(FrameLoopAlone, OnlyOneLoopAtATime)
{
    FrameLoop first;
    EXPECT_THROW(FrameLoop second, std::logic_error);
}

TEST(HookListTest, AThrowingCallbackIsLoggedAndTheListKeepsWorking)
{
    ScopedTestLog log;
    HookList hooks;
    std::vector<std::string> calls;
    hooks.Add([] { throw std::runtime_error("hook failed"); });
    hooks.Add([&] { calls.push_back("after"); });
    EXPECT_NO_THROW(hooks.Run());
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"hook failed"});

    // A removed entry releases what its callback holds, as before the throw.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    auto removed = hooks.Add([held] {});
    held.reset();
    removed.Dispose();
    EXPECT_TRUE(watch.expired());
    // The throwing entry and "after" are left: throwing does not cost an entry its place, and the
    // disposed one is no longer counted.
    EXPECT_EQ(hooks.Count(), 2u);
}

TEST(HookListTest, WhatACallbackHoldsGoesWithItsRemovalOrTheListWhileItsDisposableIsKept)
{
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    auto hooks = std::make_unique<HookList>();
    // Removed from inside its own run: kept until the run is over, then released.
    Disposable self;
    int runs = 0;
    self = hooks->Add(
        [held, &self, &runs, &watch]
        {
            self.Dispose();
            // The callback is still executing and goes on to use its captures, so destroying it at
            // the Dispose above would pull them away in mid-call.
            EXPECT_FALSE(watch.expired());
            ++runs;
        });
    // Drops the test's own reference, which leaves the callback's copy as the sole owner for the
    // weak pointer to watch.
    held.reset();
    hooks->Run();
    EXPECT_TRUE(watch.expired());
    hooks->Run();
    EXPECT_EQ(runs, 1);

    // Never removed: released with the list; disposing afterwards does nothing.
    held = std::make_shared<int>(1);
    watch = held;
    auto kept = hooks->Add([held] {});
    held.reset();
    hooks.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_NO_THROW(kept.Dispose());
}

TEST_F(FrameLoopTest, EveryCallbackOfTheFrameRunsGuarded)
{
    std::vector<std::string> order;
    loop.AddHook(FramePhase::Update,
                 [&]
                 {
                     // Both posts are queued before the hook throws. The first one throws in its
                     // turn, and the second must run all the same.
                     loop.Post([] { throw std::runtime_error("posted failed"); });
                     loop.Post([&] { order.push_back("posted"); });
                     throw std::runtime_error("hook failed");
                 });
    loop.AddHook(FramePhase::LateUpdate, [&] { order.push_back("late"); });
    loop.AddHook(FramePhase::Draw, [&] { order.push_back("draw"); });
    int checks = 0;
    // The counter lets the condition return false on its first check and throw on its second,
    // which must come within the one frame run below. The pointer is a parameter, not a capture,
    // because the coroutine keeps its parameters while the temporary lambda is gone after this
    // statement.
    auto failing = StartTask(
        [](int* checks) -> Task<void>
        {
            co_await WaitUntil(
                [checks]
                {
                    if (++*checks == 2)
                    {
                        throw std::runtime_error("condition failed");
                    }
                    return false;
                });
        }(&checks));
    bool resumed = false;
    auto other = StartTask(
        [](bool* resumed) -> Task<void>
        {
            co_await NextFrame();
            *resumed = true;
        }(&resumed));
    EXPECT_NO_THROW(loop.RunFrame());
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "late", "draw"}));
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_TRUE(resumed);
    // The condition's error is not among the logged ones, as it reaches the caller through the
    // task's Result.
    EXPECT_EQ(log->Messages(LogType::Exception), (std::vector<std::string>{"hook failed", "posted failed"}));
    // Neither the wait that threw nor the one that finished may stay behind and be checked again.
    EXPECT_EQ(loop.Waiters().Count(), 0u);
}
