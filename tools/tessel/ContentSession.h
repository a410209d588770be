#pragma once

#include "CommandContext.h"

#include "services/Resource/TesselResourceProvider.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Tasks/RunningTask.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace Tessel::Cli
{

// The "content" command group, made by whichever content command registers first.
CLI::App& ContentGroup(CLI::App& app);

// What the content commands share: a frame loop, the local database with the master and
// player records the version check reads, and the game's resource provider over the delivery
// agent, set up. Everything is closed again when the session ends.
class ContentSession
{
public:
    explicit ContentSession(const CommandContext& context);
    ~ContentSession();
    ContentSession(const ContentSession&) = delete;
    ContentSession& operator=(const ContentSession&) = delete;

    TesselResourceProvider& Provider() { return *_provider; }
    Courier::CourierAgent& Agent() { return _provider->Agent(); }
    ResourceVersion& Version() { return _provider->Version(); }
    Engine::FrameLoop& Loop() { return _loop; }

    // Throws CommandError when the master data has no content version for this application.
    void RequireContentVersion();

    // Runs frames in real time until the task has finished and returns its result.
    template <typename T> T Run(Engine::Task<T> task)
    {
        auto running = Engine::StartTask(std::move(task));
        Engine::RealTimeDriver(_loop).Run([&running] { return !running.IsDone(); });
        return running.Result();
    }

private:
    Engine::FrameLoop _loop;
    std::unique_ptr<TesselResourceProvider> _provider;
};

// Progress lines go to standard error only when it is a terminal and the output is text.
bool ShowsProgress(const CommandContext& context);

} // namespace Tessel::Cli
