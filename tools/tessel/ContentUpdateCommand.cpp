// tessel content update: downloads the content difference as the title screen does, with a
// progress bar on a terminal (one JSON line per progress value with --json). Ctrl-C ends the
// download as an application quit would.

#include "CommandContext.h"
#include "ContentSession.h"

#include "services/Resource/RemoteBundleDownload.h"

#include "engine/Core/Application.h"

#include <fmt/format.h>

#include <csignal>
#include <iostream>

namespace Tessel::Cli
{

namespace
{
// Written by the signal handler and read by the frame loop; volatile std::sig_atomic_t is the type
// the standard allows for that exchange.
volatile std::sig_atomic_t interrupted = 0;

// Only sets the flag, because little else is allowed inside a signal handler. Update() asks for
// the quit from its frame loop instead.
void OnInterrupt(int)
{
    interrupted = 1;
}

// Called for each progress value. JSON lines go to standard output, while the bar goes to standard
// error, so redirected output stays free of bar characters.
void ShowProgress(const CommandContext& context, const Courier::AssetBundleUpdateProgress& progress,
                  const Courier::BundleAssetDifferenceAggregate& aggregate, const RemoteBundleDownload& download)
{
    // JSON is tested separately because ShowsProgress() is false with --json too. What remains is
    // text output without a terminal, which gets no progress at all.
    if (!context.json && !ShowsProgress(context))
    {
        return;
    }
    auto bytes = download.WrittenBytes();
    auto totalBytes = aggregate.DifferenceSize();
    if (context.json)
    {
        std::cout << nlohmann::ordered_json{{"completed", progress.CompleteUpdateAssetIndex()},
                                            {"count", progress.UpdateAssetCount()},
                                            {"bytes", bytes},
                                            {"totalBytes", totalBytes}}
                         .dump()
                  << std::endl;
        return;
    }
    constexpr int Width = 30;
    // At least 1, so a progress value with no files does not divide by zero.
    auto count = std::max<std::uint32_t>(progress.UpdateAssetCount(), 1);
    // Multiplies before dividing, since dividing first would lose the fraction. With 7 of 20
    // files, 30 * 7 / 20 is cut to 10, giving 10 marks and 20 spaces.
    int filled = static_cast<int>(Width * progress.CompleteUpdateAssetIndex() / count);
    // The carriage return moves back to the line start, so each bar overwrites the last one. No
    // newline is written here; Update() ends the line after the download.
    std::cerr << fmt::format("\r[{}{}] files {}/{}, {}/{} bytes", std::string(filled, '#'),
                             std::string(Width - filled, ' '), progress.CompleteUpdateAssetIndex(),
                             progress.UpdateAssetCount(), bytes, totalBytes)
              << std::flush;
}

// Fetches the difference, returns early when there is none, and otherwise drives frames until the
// download is done. Exit codes are 2 without a content version, 130 for an error after Ctrl-C and
// 1 for other caught failures.
int Update(const CommandContext& context)
{
    ContentSession session(context);
    session.RequireContentVersion();
    Courier::BundleAssetDifferenceAggregate aggregate;
    try
    {
        aggregate = session.Run(session.Agent().FetchAssetBundleUpdateDifference());
    }
    catch (const std::exception& e)
    {
        throw CommandError(1, e.what());
    }
    if (!aggregate.HasDifference())
    {
        // The store already holds the server's content.
        session.Version().RecordInstalled();
        // Nothing is printed here with --json; the empty document just fills the parameter.
        if (!context.json)
        {
            context.Print({}, "content is up to date");
        }
        return 0;
    }

    RemoteBundleDownload download(session.Agent(), session.Version());
    // Cleared before the handler is installed, so a Ctrl-C that arrives from then on is not wiped
    // out.
    interrupted = 0;
    auto previous = std::signal(SIGINT, OnInterrupt);
    // The callback holds references to locals, `download` among them, so these have to stay in
    // scope while frames run.
    download.Start(aggregate, [&](const Courier::AssetBundleUpdateProgress& progress)
                   { ShowProgress(context, progress, aggregate, download); });
    bool quitAsked = false;
    Engine::RealTimeDriver(session.Loop())
        .Run(
            [&]
            {
                // `interrupted` stays set, so `quitAsked` keeps later frames from asking for the
                // quit again.
                if (interrupted && !quitAsked)
                {
                    quitAsked = true;
                    Engine::Application::Quit();
                }
                return !download.IsDone();
            });
    if (quitAsked && !download.IsDone())
    {
        // A quit asked between frames is announced in the next frame's scene-change step.
        session.Loop().RunFrame();
    }
    // Puts the earlier handler back, so Ctrl-C after the download acts as it did before.
    std::signal(SIGINT, previous);
    if (ShowsProgress(context))
    {
        std::cerr << '\n';
    }
    // The stored exception is rethrown only to read its message. 130 is the shell convention for a
    // program ended by SIGINT: 128 plus signal number 2.
    if (auto error = download.Error())
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            throw CommandError(interrupted ? 130 : 1, e.what());
        }
    }
    if (!context.json)
    {
        context.Print({}, fmt::format("downloaded {} files, {} bytes; content version {} installed",
                                      aggregate.DifferenceCount(), aggregate.DifferenceSize(),
                                      session.Version().BuildHash()));
    }
    return 0;
}

void AddCommands(CLI::App& app, CommandContext& context)
{
    auto* update = ContentGroup(app).add_subcommand(
        "update", "Download the content difference from the content server and install it");
    update->callback([&context] { context.run = [&context] { return Update(context); }; });
}

const CommandRegistration registration("content", AddCommands);
} // namespace

} // namespace Tessel::Cli
