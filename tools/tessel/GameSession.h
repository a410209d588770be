#pragma once

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/RunningTask.h"

#include <cstdint>
#include <optional>

namespace Tessel::Cli
{

// The player's data in --data-dir as the game holds it after start-up, for the commands that act
// as the game (gacha, heart, stage start and finish): the database connected, master data and
// the player's records loaded, the player services initialised, and the service clock at --now
// when given. Sign-in and server calls run on the session's frame loop in real time; action logs
// the services sent are waited for before the session ends. Ends by closing the database.
class GameSession
{
public:
    // CommandError when master data was never synchronised into the folder.
    explicit GameSession(std::optional<std::int64_t> now);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Registers or logs in to the game server (server.* settings) with the stored account and
    // keeps the account. A server refusal is a CommandError with exit code 3.
    void SignIn();

    // Runs the task to its end on the frame loop and answers its result (rethrowing its failure).
    template <typename T> T Run(Engine::Task<T> task)
    {
        auto running = Engine::StartTask(std::move(task));
        Engine::RealTimeDriver(_loop).Run([&running] { return !running.IsDone(); });
        return running.Result();
    }

    // Waits for the action logs in flight; answers how many of them failed.
    int FlushActionLogs();

    std::int64_t Now() const;

private:
    Engine::FrameLoop _loop;
};

} // namespace Tessel::Cli
