#pragma once

#include "tools/devserver/tests/support/ServerProcess.h"
#include "tools/devserver/tests/support/TempFolder.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Log/TestLogSink.h"
#include "server_client/VantorClientConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A tessel-devserver child process on a free loopback port with its state in a private
// folder, and a frame loop for the client. Both sides use the built-in server key.
//
// The server answers in real time while frames are cheap, so the client's time-out is a day
// of frame time: only the retry waits are counted in frames here.
class DevServerFixture : public ::testing::Test
{
public:
    static constexpr std::chrono::milliseconds NetworkTimeout = std::chrono::hours(24);
    static constexpr int NetworkFrames = 50'000'000;

protected:
    DevServerFixture() = default;

    // Starts the server with the extra options (faults, certificate); a running one is
    // stopped first, keeping the state file.
    void StartServer(const std::vector<std::string>& options = {}, const std::string& scheme = "http");
    void StopServer();
    const std::string& BaseUrl() const { return _baseUrl; }
    std::filesystem::path Folder() const { return folder.path; }

    ZQ::Vantor::VantorClientConfig Config(int maxRetryCount = 3) const;

    template <typename T> T Await(Engine::Task<T> task)
    {
        auto running = Engine::StartTask(std::move(task));
        if (!loop.RunUntil([&] { return running.IsDone(); }, NetworkFrames))
        {
            throw std::runtime_error("the task did not finish");
        }
        return running.Result();
    }

    TempFolder folder;
    Engine::FrameLoop loop;
    Engine::ScopedTestLog log;

private:
    std::unique_ptr<ServerProcess> _server;
    std::string _baseUrl;
};
