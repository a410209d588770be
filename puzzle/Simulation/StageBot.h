#pragma once

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/Simulation/StageBoardSnapshot.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Tessel
{

// A bot that plays a stage like a player. It considers the legal chains of the board (the
// player's rules, a bounded walk from every start) and values each by what it does for the
// stage: pieces toward unmet goals, the special its length announces, the specials it
// fires, the obstacles it hits, the ice and bubbles it clears where gold or bubbles are
// goals, the pieces it takes from under cats, and plain length. For the best few it looks
// ahead by sampled continuations of the move: it forecasts the board after the chain
// several times (new pieces drawn from the create list) and adds the mean value of the best
// chain each forecast offers. Its draws come from its own generator, so a seed fixes its
// play and leaves the board's own draws alone.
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
    };

    explicit StageBot(std::uint32_t seed) : StageBot(seed, Settings{}) {}
    StageBot(std::uint32_t seed, Settings settings) : _random(seed), _settings(settings) {}

    // The chain to play; empty when the board offers no chain the player's rules accept.
    std::vector<FieldCell> ChooseChain(const FieldPresenter& field);
    // Whether the player's rules link these cells in this order and accept the chain.
    static bool IsLegalChain(const FieldPresenter& field, const std::vector<FieldCell>& cells);

private:
    std::mt19937 _random;
    Settings _settings;
};

} // namespace Tessel
