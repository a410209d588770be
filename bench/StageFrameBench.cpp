// The stage screen's frame time: each sample stage is played headless by the bot, its chains
// fed as a finger would (pointer down on the first cell, a move to the next cell each frame,
// then up, through the event system), with the real animation lengths and the idle
// suggestion on, over the built sample content. Every frame is timed (the frame's update and
// the off-screen drawing of the picture). Printed per stage: the 99th percentile and the
// maximum frame time, beside the frame time of an empty scene drawn the same way in the same
// run (the reference), and whether any frame during a move exceeded 16 ms (the goal: none).
// Each is measured twice: the full 1080 x 1920 picture, and the picture of the window that
// `tessel play` opens (0.45 of it), which the renderer scales down as the window's does.

#include "game/InGame/BoardView.h"
#include "game/InGame/InGameScreen.h"
#include "game/Scenes/GameCanvas.h"

#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Stage/StageContext.h"
#include "services/Resource/BuiltContentProvider.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Random.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/UiFactory.h"
#include "window/OffscreenRenderer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int StageCount = 8;
constexpr int MovesPerStage = 3;
constexpr int FramesPerMoveLimit = 3000;
constexpr int EmptySceneFrames = 300;
constexpr double FrameBudgetMs = 16.0;
// Picture sizes in percent of the screen: the full picture and the game window's.
constexpr int FullPicture = 100;
constexpr int WindowPicture = 45;

std::string KeyOf(const std::string& name, std::int64_t percent)
{
    return fmt::format("{} at {}%", name, percent);
}

float ScaleOf(std::int64_t percent)
{
    return static_cast<float>(percent) / 100.0f;
}

struct FrameTimes
{
    // Update and picture of every frame, and of the frames during moves; the update alone.
    std::vector<double> all;
    std::vector<double> duringMoves;
    std::vector<double> updates;
};

std::map<std::string, FrameTimes>& Results()
{
    static std::map<std::string, FrameTimes> results;
    return results;
}

double Percentile(std::vector<double> values, double q)
{
    if (values.empty())
    {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One frame: the update and the picture, in milliseconds; the update alone is kept too. The
// renderer lives across frames, as a window's does.
double TimedFrame(Engine::FrameLoop& loop, Engine::OffscreenRenderer& renderer, FrameTimes& times)
{
    const auto start = std::chrono::steady_clock::now();
    loop.RunFrame();
    times.updates.push_back(MillisecondsSince(start));
    renderer.Draw();
    return times.all.emplace_back(MillisecondsSince(start));
}

void BM_EmptySceneFrame(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Empty"));
    auto canvas = Tessel::GameCanvas::Create("EmptyView");
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas),
                                Engine::Color::FromBytes(250, 236, 210));
    auto& times = Results()[KeyOf("empty scene", state.range(0))];
    Engine::OffscreenRenderer renderer(ScaleOf(state.range(0)));
    for (auto _ : state)
    {
        TimedFrame(loop, renderer, times);
    }
}

void BM_StageFrames(benchmark::State& state)
{
    const auto stage = fmt::format("stage_{:02}", state.range(0));
    auto& times = Results()[KeyOf(stage, state.range(1))];
    for (auto _ : state)
    {
        Engine::FrameLoop loop;
        Engine::Paths::SetPackagePath(std::string(TESSEL_BINARY_DIR) + "/content/package");
        Engine::Random::InitState(static_cast<std::uint32_t>(state.range(0)));
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("InGame"));
        auto provider = std::make_shared<Tessel::BuiltContentProvider>(
            Tessel::BuiltContentProvider::FindDownloadedSources());
        Tessel::InGameContext context;
        context.Data = Tessel::StageContext::Defaults().MakeInGameData(stage + ".json");
        Tessel::InGameScreen::Services services;
        services.Provider = provider;
        services.MasterData = std::make_shared<Tessel::StageContext>(Tessel::StageContext::Defaults());
        services.BackToMap = [](int) {};
        services.SceneName = "InGame";
        Tessel::InGameScreen::Build(context, services);
        auto board = Engine::FindFirstObjectByType<Tessel::BoardView>();
        if (!board)
        {
            state.SkipWithError(("the stage screen did not build " + stage).c_str());
            return;
        }
        auto& field = board->Field();
        Tessel::StageBot bot(static_cast<std::uint32_t>(state.range(0)));
        Engine::OffscreenRenderer renderer(ScaleOf(state.range(1)));
        TimedFrame(loop, renderer, times);
        for (int move = 0; move < MovesPerStage && field.Result() == Tessel::StageResult::Playing; ++move)
        {
            const auto chain = bot.ChooseChain(field);
            if (chain.empty())
            {
                break;
            }
            auto during = [&] { times.duringMoves.push_back(TimedFrame(loop, renderer, times)); };
            Engine::EventSystem::PointerDown(0, board->CellScreenPosition(chain.front()));
            during();
            for (std::size_t i = 1; i < chain.size(); ++i)
            {
                Engine::EventSystem::PointerMove(0, board->CellScreenPosition(chain[i]));
                during();
            }
            Engine::EventSystem::PointerUp(0, board->CellScreenPosition(chain.back()));
            for (int frame = 0; frame < FramesPerMoveLimit && !field.IsIdle() &&
                                field.Result() == Tessel::StageResult::Playing;
                 ++frame)
            {
                during();
            }
        }
        field.Suggest().WaitForSearch();
    }
    state.counters["p99_ms"] = Percentile(times.all, 0.99);
    state.counters["max_ms"] = times.all.empty() ? 0 : *std::max_element(times.all.begin(), times.all.end());
}

} // namespace

BENCHMARK(BM_EmptySceneFrame)
    ->Arg(FullPicture)
    ->Arg(WindowPicture)
    ->Iterations(EmptySceneFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrames)
    ->ArgsProduct({benchmark::CreateDenseRange(1, StageCount, 1), {FullPicture, WindowPicture}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    const auto& results = Results();
    for (const int percent : {FullPicture, WindowPicture})
    {
        const auto empty = results.find(KeyOf("empty scene", percent));
        const double reference = empty == results.end() ? 0 : Percentile(empty->second.all, 0.99);
        const double referenceUpdate = empty == results.end() ? 0 : Percentile(empty->second.updates, 0.99);
        fmt::print(
            "\nframe times at {}% of 1080x1920 (update + off-screen picture), empty scene p99 {:.2f} ms\n",
            percent, reference);
        bool overBudget = false;
        for (int stage = 1; stage <= StageCount; ++stage)
        {
            const auto found = results.find(KeyOf(fmt::format("stage_{:02}", stage), percent));
            if (found == results.end() || found->second.all.empty())
            {
                continue;
            }
            const auto& times = found->second;
            const double p99 = Percentile(times.all, 0.99);
            const double max = *std::max_element(times.all.begin(), times.all.end());
            const auto over = std::count_if(times.duringMoves.begin(), times.duringMoves.end(),
                                            [](double ms) { return ms > FrameBudgetMs; });
            overBudget = overBudget || over > 0;
            fmt::print("stage_{:02}: {} frames, p99 {:.2f} ms ({:.2f}x the empty scene), max {:.2f} ms, "
                       "update alone "
                       "p99 {:.2f} ms (empty scene {:.2f} ms); {} of {} frames during moves over {:.0f} ms\n",
                       stage, times.all.size(), p99, reference > 0 ? p99 / reference : 0.0, max,
                       Percentile(times.updates, 0.99), referenceUpdate, over, times.duringMoves.size(),
                       FrameBudgetMs);
        }
        fmt::print("{}\n", overBudget ? "some frame during moves exceeded 16 ms"
                                      : "no frame during moves exceeded 16 ms");
    }
    benchmark::Shutdown();
    return 0;
}
