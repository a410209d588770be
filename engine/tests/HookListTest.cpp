#include "engine/Core/FrameLoop.h"
#include "engine/Core/HookList.h"

#include "support/LoopFixture.h"

#include <string>
#include <vector>

using namespace Engine;

TEST(HookListTest, RemovingFromInsideACallbackIsSafeAndAddedEntriesRunNextTime)
{
    HookList hooks;
    std::vector<std::string> calls;
    Disposable second;
    auto first = hooks.Add(
        [&]
        {
            calls.push_back("first");
            second.Dispose();
            hooks.Add([&] { calls.push_back("added"); });
        });
    second = hooks.Add([&] { calls.push_back("second"); });
    hooks.Add([&] { calls.push_back("third"); });
    hooks.Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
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
    loop.AddHook(FramePhase::Draw, [&] { order.push_back("draw"); });
    loop.AddHook(FramePhase::SceneChange, [&] { order.push_back("scene"); });
    loop.AddHook(FramePhase::LateUpdate, [&] { order.push_back("late"); });
    loop.AddHook(FramePhase::Update,
                 [&]
                 {
                     order.push_back("update");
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
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 10));
    EXPECT_EQ(Time::FrameCount(), 15);
}

TEST(FrameLoopAlone, OnlyOneLoopAtATime)
{
    FrameLoop first;
    EXPECT_THROW(FrameLoop second, std::logic_error);
}
