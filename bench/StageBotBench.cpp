// The stage bot and the idle hint beside the goal-blind greedy player, measured in the same run:
// - a whole 20-move game on a 9 x 9 board of five kinds by the default (look-ahead) bot, and
//   the same game by the greedy player, which plays the longest chain (the reference: the
//   plainest player of the same rules);
// - one move chosen by the Monte Carlo bot (24 games played to the end per move) on that
//   board, against the greedy player's game (how many greedy games one considered move costs);
// - the idle hint's search (the bot's scoring of every legal chain) against the longest-chain
//   search the suggestion ran before, on the same boards;
// - games of the sample stage 16 (bubbles and cages: goal-blind play fails there most) by the
//   Monte Carlo bot and by the greedy player, each reporting its clear rate.
// Goals: the default bot at 100 games per second or more on 9 x 9 (under 10 ms a game), the
// hint under 5 ms, and the Monte Carlo bot's clear rate at least the greedy player's.

#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Simulation/StageRunner.h"
#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Random.h"

#include "bench/support/RandomStageText.h"
#include "bench/support/RatioMain.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace Tessel;

constexpr int Repetitions = 9;
using Player = std::function<std::vector<FieldCell>(const FieldPresenter&)>;

std::string SampleStage(const char* name)
{
    std::ifstream file(std::string(TESSEL_SOURCE_DIR) + "/content/stages/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Plays the stage to its end; true when cleared.
bool PlayGame(const std::string& text, const Player& player)
{
    StageRunner stage(text, StageContext::Defaults());
    while (stage.Field().Result() == StageResult::Playing)
    {
        auto chain = player(stage.Field());
        if (chain.empty() || !stage.Play(chain))
        {
            break;
        }
    }
    return stage.Field().Result() == StageResult::Cleared;
}

Player Greedy()
{
    return [](const FieldPresenter& field) { return StageBot::LongestChain(field); };
}

Player Bot(StageBot::Settings settings)
{
    auto bot = std::make_shared<StageBot>(7, settings);
    return [bot](const FieldPresenter& field) { return bot->ChooseChain(field); };
}

void Game(benchmark::State& state, bool isGreedy)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    const auto text = RandomStageText(20);
    const auto player = isGreedy ? Greedy() : Bot({});
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(PlayGame(text, player));
    }
}

void MonteCarloMove(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    StageRunner stage(RandomStageText(20), StageContext::Defaults());
    StageBot bot(7, StageBot::MonteCarlo(24));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bot.ChooseChain(stage.Field()));
    }
}

void HintSearch(benchmark::State& state, bool isLongest)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    std::vector<std::unique_ptr<StageRunner>> stages;
    for (int i = 0; i < 16; ++i)
    {
        stages.push_back(std::make_unique<StageRunner>(RandomStageText(20), StageContext::Defaults()));
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto& field = stages[next++ % stages.size()]->Field();
        if (isLongest)
        {
            auto board = StageBoardSnapshot::Of(field);
            benchmark::DoNotOptimize(FieldLinkCountUtility::GetMaxLinkPieceStack(
                board.Pieces, field.PieceDistanceThreshold(), field.Gimmick().BlockLine().Model()));
        }
        else
        {
            benchmark::DoNotOptimize(StageBot::HintSearch(field)());
        }
    }
}

// Games of the sample stage; the clear rate is reported as a counter.
void StageGames(benchmark::State& state, bool isGreedy)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(3);
    const auto text = SampleStage("stage_16.json");
    const auto player = isGreedy ? Greedy() : Bot(StageBot::MonteCarlo(24));
    int games = 0;
    int cleared = 0;
    for (auto _ : state)
    {
        ++games;
        cleared += PlayGame(text, player) ? 1 : 0;
    }
    state.counters["clear_rate"] = static_cast<double>(cleared) / std::max(1, games);
}

void Register()
{
    auto add = [](const std::string& name, auto function, auto... arguments)
    {
        return benchmark::RegisterBenchmark(name.c_str(), function, arguments...)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    };
    add("BM_BotGame9x9", Game, false);
    add("BM_GreedyGame9x9Reference", Game, true);
    add("BM_MonteCarloMove9x9", MonteCarloMove);
    add("BM_HintSearch9x9", HintSearch, false);
    add("BM_LongestChainSearch9x9Reference", HintSearch, true);
    benchmark::RegisterBenchmark("BM_MonteCarloStage16", StageGames, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
    benchmark::RegisterBenchmark("BM_GreedyStage16Reference", StageGames, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
}
} // namespace

int main(int argc, char** argv)
{
    Register();
    return Tessel::Bench::RunWithRatios(argc, argv,
                                        {{"BM_BotGame9x9", "BM_GreedyGame9x9Reference"},
                                         {"BM_MonteCarloMove9x9", "BM_GreedyGame9x9Reference"},
                                         {"BM_HintSearch9x9", "BM_LongestChainSearch9x9Reference"},
                                         {"BM_MonteCarloStage16", "BM_GreedyStage16Reference"}});
}
