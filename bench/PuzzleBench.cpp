// The puzzle's longest-chain search and a whole headless move, each against a reference
// measured in the same run:
// - the search on 5 x 5, 7 x 7 and 9 x 9 boards of five kinds (how its cost grows), against
//   labelling the same 9 x 9 boards' same-kind groups with a flood fill (the least any
//   chain search has to look at);
// - a move from release to idle on a 9 x 9 board of five kinds with instant animations,
//   the bot's chain each time, against building that board from its stage file.
// Goals on this machine: the 9 x 9 search under 1 ms median, a move under 100 µs median.

#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Simulation/StageRunner.h"
#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Random.h"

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

std::vector<LinkSearchPiece> RandomBoard(int size, std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(1, 5);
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

std::vector<std::vector<LinkSearchPiece>> Boards(int size)
{
    std::mt19937 random(42);
    std::vector<std::vector<LinkSearchPiece>> boards;
    for (int i = 0; i < BoardCount; ++i)
    {
        boards.push_back(RandomBoard(size, random));
    }
    return boards;
}

void LongestChain(benchmark::State& state, int size)
{
    auto boards = Boards(size);
    FieldGimmickBlockLineModel walls;
    std::size_t next = 0;
    for (auto _ : state)
    {
        auto chain =
            FieldLinkCountUtility::GetMaxLinkPieceStack(boards[next++ % boards.size()], Threshold, walls);
        benchmark::DoNotOptimize(chain);
    }
}

// Labels the groups of same-kind pieces within linking distance: every piece and every
// pair of neighbours looked at once.
void SameKindFloodFillReference(benchmark::State& state)
{
    auto boards = Boards(9);
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto& pieces = boards[next++ % boards.size()];
        std::vector<int> group(pieces.size(), -1);
        std::vector<std::size_t> pending;
        int groups = 0;
        for (std::size_t start = 0; start < pieces.size(); ++start)
        {
            if (group[start] >= 0)
            {
                continue;
            }
            group[start] = groups;
            pending.assign(1, start);
            while (!pending.empty())
            {
                auto at = pending.back();
                pending.pop_back();
                for (std::size_t other = 0; other < pieces.size(); ++other)
                {
                    if (group[other] < 0 && pieces[other].Type == pieces[at].Type &&
                        SqrDistance(pieces[other].Position, pieces[at].Position) <= Threshold)
                    {
                        group[other] = groups;
                        pending.push_back(other);
                    }
                }
            }
            ++groups;
        }
        benchmark::DoNotOptimize(groups);
    }
}

std::string StageText()
{
    std::string stage = R"({"Mission": {"Brimo": 100000000}, "Moves": 100000000,
        "CreatePieceType": ["Brimo", "Kelvo", "Tufin", "Sorra", "Mivel"], "CreateLine": [0, 1, 2, 3, 4, 5, 6, 7, 8],
        "Stage": [)";
    for (int line = 0; line < 9; ++line)
    {
        stage += line ? ", [" : "[";
        for (int row = 0; row < 9; ++row)
        {
            stage += row ? ", -2" : "-2";
        }
        stage += "]";
    }
    return stage + "]}";
}

void HeadlessMove(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    auto text = StageText();
    auto context = StageContext::Defaults();
    StageRunner stage(text, context);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto chain = StageBot::ChooseChain(stage.Field());
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.Play(chain));
    }
}

void BuildBoardReference(benchmark::State& state)
{
    Engine::FrameLoop loop;
    Engine::Random::InitState(7);
    auto text = StageText();
    auto context = StageContext::Defaults();
    for (auto _ : state)
    {
        StageRunner stage(text, context);
        benchmark::DoNotOptimize(stage.Field().Lines().size());
    }
}

void Register()
{
    for (int size : {5, 7, 9})
    {
        auto name = "BM_LongestChain" + std::to_string(size) + "x" + std::to_string(size);
        benchmark::RegisterBenchmark(name.c_str(), LongestChain, size)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("BM_SameKindFloodFill9x9Reference", SameKindFloodFillReference)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_HeadlessMove9x9", HeadlessMove)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_BuildBoard9x9Reference", BuildBoardReference)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(Repetitions)
        ->ReportAggregatesOnly(true);
}
} // namespace

int main(int argc, char** argv)
{
    Register();
    return Tessel::Bench::RunWithRatios(argc, argv,
                                        {{"BM_LongestChain7x7", "BM_LongestChain5x5"},
                                         {"BM_LongestChain9x9", "BM_LongestChain5x5"},
                                         {"BM_LongestChain9x9", "BM_SameKindFloodFill9x9Reference"},
                                         {"BM_HeadlessMove9x9", "BM_BuildBoard9x9Reference"}});
}
