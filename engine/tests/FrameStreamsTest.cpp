/*
 * Tests the streams driven by the frame loop: Timer, which emits once and completes, and
 * EveryUpdate, which emits the frame count until it is disposed. Time passes only through RunFrame
 * and RunFrames, so the results are exact to the frame.
 */
#include "engine/Streams/EveryUpdate.h"
#include "engine/Streams/Timer.h"
#include "engine/Tasks/WaitList.h"

#include "support/LoopFixture.h"
#include "support/Recorder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
class FrameStreamsTest : public LoopFixture
{
};
} // namespace

TEST_F(FrameStreamsTest, TimerFiresOnceItsScaledSecondsHavePassed)
{
    Recorder<Unit> recorder;
    Timer(1.0).Subscribe(recorder.Observer());
    loop.RunFrames(30);
    Time::SetTimeScale(0);
    // At time scale 0 these hundred frames add nothing to the timer. It counts 30 + 29 = 59 frames
    // without firing, and the next one, the sixtieth, completes its second.
    loop.RunFrames(100);
    Time::SetTimeScale(1);
    loop.RunFrames(29);
    EXPECT_TRUE(recorder.Heard().empty());
    loop.RunFrame();
    EXPECT_EQ(recorder.Heard(), (Events{"unit", "completed"}));

    Recorder<Unit> immediate;
    // A delay of zero fires inside Subscribe, with no frame run.
    Timer(0).Subscribe(immediate.Observer());
    EXPECT_EQ(immediate.Heard(), (Events{"unit", "completed"}));
}

TEST_F(FrameStreamsTest, DisposingATimerBeforeItFiresCancelsIt)
{
    Recorder<Unit> recorder;
    auto subscription = Timer(0.5).Subscribe(recorder.Observer());
    loop.RunFrames(10);
    subscription.Dispose();
    // Disposing takes the timer off the wait list at once, not when its time would have come.
    EXPECT_EQ(loop.Waiters().Count(), 0u);
    loop.RunFrames(60);
    EXPECT_TRUE(recorder.Heard().empty());
}

TEST_F(FrameStreamsTest, EveryUpdateEmitsTheFrameCountInEachUpdatePhase)
{
    std::vector<std::string> trace;
    auto late = loop.AddHook(FramePhase::LateUpdate, [&] { trace.push_back("late"); });
    // The callback disposes its own subscription, so it shares a holder that is filled once
    // Subscribe returns.
    auto subscription = std::make_shared<Disposable>();
    *subscription = EveryUpdate().Subscribe(
        [&trace, subscription](long frame)
        {
            trace.push_back("update " + std::to_string(frame));
            if (frame == 3)
            {
                subscription->Dispose();
            }
        });
    loop.RunFrames(4);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"update 1", "late", "update 2", "late", "update 3", "late", "late"}));
    late.Dispose();

    Recorder<long> first;
    EveryUpdate().First().Subscribe(first.Observer());
    loop.RunFrames(2);
    // Four frames have already run, so the first count seen is 5. First then ends the stream, and
    // the second frame adds nothing.
    EXPECT_EQ(first.Heard(), (Events{"5", "completed"}));
}

TEST_F(FrameStreamsTest, EveryUpdateLogsASubscribersExceptionAndKeepsEmitting)
{
    int frames = 0;
    auto subscription = EveryUpdate().Subscribe(
        [&frames](long)
        {
            // The count goes up before the throw, so the failing call is included in the expected
            // 3.
            if (++frames == 1)
            {
                throw std::runtime_error("update failed");
            }
        });
    loop.RunFrames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(log->Messages(LogType::Exception), std::vector<std::string>{"update failed"});
    subscription.Dispose();
}
