/*
 * Checks the pump that carries web requests along with a frame loop: what becomes of a request
 * when its loop is destroyed, and that an idle wait ends early when an answer arrives.
 */
#include "engine/Web/WebRequestPump.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Web/WebRequest.h"

#include "support/LoopbackHttpServer.h"
#include "support/RawSocketServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace Engine;

namespace
{
// An upper bound in frames, not time: when it runs out, RunUntil returns false and the ASSERT
// fails instead of hanging.
constexpr int NetworkFrames = 5'000'000;
}

TEST(WebRequestPumpTest, TheLoopEndingAbortsItsRequestsWithoutCallbacks)
{
    RawSocketServer silent(RawSocketServer::Behaviour::Hold);
    // Held in an optional so that the loop can be destroyed mid-test while the request lives on.
    std::optional<FrameLoop> loop(std::in_place);
    auto request = WebRequest::Get(silent.Url());
    bool called = false;
    request.Start([&] { called = true; });
    ASSERT_TRUE(loop->RunUntil([&] { return silent.Accepted() == 1; }, NetworkFrames));

    loop.reset();

    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request aborted");
    EXPECT_FALSE(called);
    FrameLoop next;
    ASSERT_TRUE(next.RunUntil([&] { return silent.ClosedByClient() == 1; }, NetworkFrames));
}

// The real-time driver waits for the next frame in the pump: with a request in flight the
// wait ends as soon as its sockets are ready, long before the time given.
TEST(WebRequestPumpTest, IdleWaitWakesOnSocketActivity)
{
    LoopbackHttpServer server(
        [](httplib::Server& routes)
        {
            routes.Get("/", [](const httplib::Request&, httplib::Response& response)
                       { response.set_content("awake", "text/plain"); });
        });
    FrameLoop loop;
    auto request = WebRequest::Get(server.Url("/"));
    request.Start();
    constexpr double LongWait = 60;
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 100 && !request.IsDone(); ++frame)
    {
        // A single wait that ran its full 60 seconds would already fail the elapsed-time check, so
        // the answer itself has to end it.
        loop.IdleWait(LongWait);
        loop.RunFrame();
    }
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Text(), "awake");
    EXPECT_LT(waited.count(), LongWait);
}
