// The puzzle's longest-chain search and a whole headless move, each against a reference
// measured in the same run:
// - the search on 5 x 5, 7 x 7 and 9 x 9 boards of five kinds (how its cost grows), and on
//   9 x 9 boards of two to five kinds (few kinds make large groups, the search's worst
//   case), each against labelling the same boards' same-kind groups with a linear flood
//   fill over the eight neighbours of each cell (the least any chain search has to look at);
// - a move from release to idle on a 9 x 9 board of five kinds with instant animations,
//   the bot's chain each time, against building that board from its stage file;
// - a whole 20-move game of the bot on that board (its choices with their look-ahead, and
//   the moves), against the same building.
// Goals on this machine: the 9 x 9 search under 1 ms median for every kind count, a move
// under 100 µs median, a bot game under 10 ms median (100 games per second).

#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Simulation/StageRunner.h"
#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Random.h"

#include "bench/support/RandomStageText.h"
#include "bench/support/RatioMain.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace Tessel;

constexpr int BoardCount = 32;
constexpr int Repetitions = 9;
constexpr float Threshold = 12800.0f;

std::vector<LinkSearchPiece> RandomBoard(int size, int kinds, std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(1, kinds);
    std::vector<LinkSearchPiece> pieces;
    for (int line = 0; line < size; ++line)
    {
        for (int row = 0; row < size; ++row)
        {
            pieces.push_back({static_cast<FieldPieceType>(kind(random)),
                              {line, row},
                              {78.0f * static_cast<float>(line), 78.0f * static_cast<float>(row)}});
        }
    }
    return pieces;
}

std::vector<std::vector<LinkSearchPiece>> Boards(int size, int kinds)
{
    std::mt19937 random(42);
    std::vector<std::vector<LinkSearchPiece>> boards;
    for (int i = 0; i < BoardCount; ++i)
    {
        boards.push_back(RandomBoard(size, kinds, random));
    }
    return boards;
}

void LongestChain(benchmark::State& state, int size, int kinds)
{
    auto boards = Boards(size, kinds);
    FieldGimmickBlockLineModel walls;
    std::size_t next = 0;
    for (auto _ : state)
    {
        auto chain =
            FieldLinkCountUtility::GetMaxLinkPieceStack(boards[next++ % boards.size()], Threshold, walls);
        benchmark::DoNotOptimize(chain);
    }
}

// Labels the groups of same-kind pieces within linking distance: the boards are square
// grids in cell order, so each piece looks at its eight neighbouring cells once.
void SameKindFloodFillReference(benchmark::State& state, int kinds)
{
    constexpr int size = 9;
    auto boards = Boards(size, kinds);
    std::vector<int> group(size * size);
    std::vector<int> pending;
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto& pieces = boards[next++ % boards.size()];
        std::fill(group.begin(), group.end(), -1);
        int groups = 0;
        for (int start = 0; start < size * size; ++start)
        {
            if (group[start] >= 0)
            {
                continue;
            }
            group[start] = groups;
            pending.assign(1, start);
            while (!pending.empty())
            {
                int at = pending.back();
                pending.pop_back();
                int line = at / size;
                int row = at % size;
                for (int dl = -1; dl <= 1; ++dl)
                {
                    for (int dr = -1; dr <= 1; ++dr)
                    {
                        int l = line + dl;
                        int r = row + dr;
                        int other = l * size + r;
                        if (l >= 0 && l < size && r >= 0 && r < size && group[other] < 0 &&
                            pieces[other].Type == pieces[at].Type)
                        {
                            group[other] = groups;
                            pending.push_back(other);
                        }
                    }
                }
            }
            ++groups;
        }
        benchmark::DoNotOptimize(groups);
    }
}

void HeadlessMove(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    auto text = RandomStageText(100000000);
    auto context = StageContext::Defaults();
    StageRunner stage(text, context);
    StageBot bot(7);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto chain = bot.ChooseChain(stage.Field());
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.Play(chain));
    }
}

void BotGame(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    auto text = RandomStageText(20);
    auto context = StageContext::Defaults();
    StageBot bot(7);
    for (auto _ : state)
    {
        StageRunner stage(text, context);
        while (stage.Field().Result() == StageResult::Playing)
        {
            auto chain = bot.ChooseChain(stage.Field());
            if (chain.empty() || !stage.Play(chain))
            {
                break;
            }
        }
        benchmark::DoNotOptimize(stage.Field().Score().Score().Value());
    }
}

void BuildBoardReference(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    auto text = RandomStageText(100000000);
    auto context = StageContext::Defaults();
    for (auto _ : state)
    {
        StageRunner stage(text, context);
        benchmark::DoNotOptimize(stage.Field().Lines().size());
    }
}

void Register()
{
    auto add = [](const std::string& name, auto function, auto... arguments)
    {
        benchmark::RegisterBenchmark(name.c_str(), function, arguments...)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    };
    for (int size : {5, 7})
    {
        add("BM_LongestChain" + std::to_string(size) + "x" + std::to_string(size), LongestChain, size, 5);
    }
    for (int kinds = 2; kinds <= 5; ++kinds)
    {
        add("BM_LongestChain9x9Kinds" + std::to_string(kinds), LongestChain, 9, kinds);
        add("BM_SameKindFloodFill9x9Kinds" + std::to_string(kinds) + "Reference", SameKindFloodFillReference,
            kinds);
    }
    add("BM_HeadlessMove9x9", HeadlessMove);
    add("BM_BotGame9x9", BotGame);
    add("BM_BuildBoard9x9Reference", BuildBoardReference);
}
} // namespace

int main(int argc, char** argv)
{
    Register();
    std::vector<Tessel::Bench::RatioPair> ratios{
        {"BM_LongestChain7x7", "BM_LongestChain5x5"},
        {"BM_LongestChain9x9Kinds5", "BM_LongestChain5x5"},
    };
    for (int kinds = 2; kinds <= 5; ++kinds)
    {
        ratios.push_back({"BM_LongestChain9x9Kinds" + std::to_string(kinds),
                          "BM_SameKindFloodFill9x9Kinds" + std::to_string(kinds) + "Reference"});
    }
    ratios.push_back({"BM_HeadlessMove9x9", "BM_BuildBoard9x9Reference"});
    ratios.push_back({"BM_BotGame9x9", "BM_BuildBoard9x9Reference"});
    return Tessel::Bench::RunWithRatios(argc, argv, ratios);
}
