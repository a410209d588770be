#pragma once

#include "ScriptedServer.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Log/TestLogSink.h"
#include "server_client/Domain/Encryptor.h"
#include "server_client/VantorClientConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// A frame loop, a log sink and a scripted game server that answers registration and login
// by itself ("user-1", login token "login+token/1", access tokens "token-1", "token-2", …)
// and every other path as the test says.
//
// Frames are cheap and the server answers from its own thread in real time, so one exchange
// takes many frames of frame time: the client's time-out is a day of frame time unless a test
// is about time-outs.
class VantorClientFixture : public ::testing::Test
{
public:
    static constexpr const char* ServerKey = "test-server-key";
    using Handler = std::function<ScriptedAnswer(const ReceivedRequest&)>;
    static constexpr std::chrono::milliseconds NetworkTimeout = std::chrono::hours(24);
    static constexpr int NetworkFrames = 20'000'000;

    VantorClientFixture();

    // Answers requests to the path; replaces the built-in answer of registration and login.
    void OnPath(const std::string& path, Handler handler);
    // A 200 answer whose body is the JSON object.
    static ScriptedAnswer Json(const nlohmann::json& answer);
    // The field cipher of the server, written apart from the client's (IndependentCipher).
    static std::string Enc(std::string_view plain);
    static std::string Dec(std::string_view encrypted);

    ZQ::Vantor::VantorClientConfig Config(int maxRetryCount = 3, int retryIntervalMilliseconds = 1000,
                                          std::chrono::milliseconds timeout = NetworkTimeout) const;
    // Runs VantorClient::Setup with the stored values and forgets its requests.
    void SetUpClient(const std::string& userId = "user-1", const std::string& loginToken = "login+token/1",
                     const ZQ::Vantor::VantorClientConfig* config = nullptr);

    // Drives frames until the task ends and returns its result (rethrows its failure).
    template <typename T> T Await(Engine::Task<T> task, int frameLimit = NetworkFrames)
    {
        auto running = Engine::StartTask(std::move(task));
        if (!loop.RunUntil([&] { return running.IsDone(); }, frameLimit))
        {
            throw std::runtime_error("the task did not finish");
        }
        return running.Result();
    }

    // The requests after SetUpClient.
    std::vector<ReceivedRequest> Requests() const;
    // The request's field, which must be present.
    static const std::string& Field(const ReceivedRequest& request, const std::string& key);

    Engine::FrameLoop loop;
    Engine::ScopedTestLog log;
    std::atomic<int> logins{0};

private:
    ScriptedAnswer Answer(const ReceivedRequest& request);

    std::mutex _mutex;
    std::map<std::string, Handler> _handlers;
    std::size_t _setupRequests = 0;

protected:
    ScriptedServer server;
};
