#pragma once

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/Simulation/StageBoardSnapshot.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <random>
#include <vector>

namespace Tessel
{

// A bot that plays a stage like a player. It considers the legal chains of the board (the
// player's rules, a bounded walk from every start) and values each by what it does for the
// stage: pieces toward unmet goals, the special its length announces, the specials it
// fires, the obstacles it hits, the ice and bubbles it clears where gold or bubbles are
// goals, the pieces it takes from under cats, the pieces it links next to a boss, and plain
// length (much of it against a boss).
//
// By default (cheap) it looks ahead for the best few by sampled continuations of the move: it
// forecasts the board after the chain several times (new pieces drawn from the create list)
// and adds the mean value of the best chain each forecast offers. With a rollout budget
// (MonteCarloRollouts) it instead plays each of the best few to the end of the game with the
// real rules, several times: the stage as it stands (StageStateText) is built anew, the chain
// is played and the cheap bot plays on; the chain that clears most often (then with the most
// moves left, then with the most goal progress) is chosen. Boards a stage file cannot start
// from (gold, a boss) fall back to the look-ahead. Its draws come from its own generator, and
// the rollouts' boards draw from generators of their own, so a seed fixes its play and leaves
// the board's own draws alone.
class StageBot
{
public:
    struct Settings
    {
        // Chains kept for the look-ahead, and forecasts of each.
        int Candidates = 3;
        int Rollouts = 2;
        // Steps of the walk from each start, on the board and on a forecast.
        int StepsPerStart = 32;
        int ForecastStepsPerStart = 6;
        double LookAheadWeight = 0.6;
        // Games played to the end per move, spread over the candidates (0: the look-ahead).
        int MonteCarloRollouts = 0;
        int MonteCarloCandidates = 4;
    };

    explicit StageBot(std::uint32_t seed) : StageBot(seed, Settings{}) {}
    StageBot(std::uint32_t seed, Settings settings) : _random(seed), _settings(settings) {}

    // The budget `tessel stage simulate --bot montecarlo` plays with.
    static Settings MonteCarlo(int rolloutsPerMove = 24);

    // The idle hint's search: the chain the bot values most on the board as it stands (its
    // scoring, without looking ahead). The field is read now; the search that is returned
    // reads only its own copies, so it may run on another thread.
    static std::function<std::vector<FieldCell>()> HintSearch(const FieldPresenter& field, int stepsPerStart = 32);

    // The chain to play; empty when the board offers no chain the player's rules accept.
    std::vector<FieldCell> ChooseChain(const FieldPresenter& field);
    // The goal-blind greedy player's chain: the longest the player's rules accept (the first
    // found among equals), from the same bounded walk.
    static std::vector<FieldCell> LongestChain(const FieldPresenter& field, int stepsPerStart = 32);
    // Whether the player's rules link these cells in this order and accept the chain.
    static bool IsLegalChain(const FieldPresenter& field, const std::vector<FieldCell>& cells);

private:
    // The mean outcome of games played on from the stage text after the chain, one for each
    // pair of seeds (the board's new pieces, the player), or empty when a rollout cannot be built.
    std::optional<double> RolloutValue(const std::string& stageText, const FieldPresenter& field,
                                       const std::vector<FieldCell>& chain, const std::vector<std::uint32_t>& seeds);

    std::mt19937 _random;
    Settings _settings;
};

} // namespace Tessel
