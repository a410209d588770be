/*
 * Derives each request's faults by hashing the seed with the request's index, without a running
 * generator, so a draw does not depend on those before it. NextFor takes indices from an atomic
 * counter, and DecisionAt makes the draws without changing any state.
 */
#include "tools/devserver/FaultInjector.h"

namespace Tessel::DevServer
{

namespace
{
// SplitMix64: a well-mixed 64-bit value for each input.
std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// A uniform draw in [0, 1) for one fault kind of one request.
double Draw(std::uint64_t seed, std::uint64_t index, std::uint64_t kind)
{
    // Kinds run from 0 to 3, so each pair gets its own input: index 5 with kind 2 gives 22, and
    // index 6 starts at 24.
    std::uint64_t bits = Mix(Mix(seed) ^ Mix(index * 4 + kind));
    // Keeps the top 53 bits, a double's precision, so the result stays below 1: rate 0 never
    // strikes and rate 1 always does.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}
} // namespace

FaultInjector::FaultInjector(FaultSettings settings) : _settings(settings) {}

FaultDecision FaultInjector::NextFor(std::string_view path)
{
    if (!_settings.path.empty() && path != _settings.path)
    {
        // Returns before the counter moves, so other paths do not shift the numbering.
        return {};
    }
    return DecisionAt(_next.fetch_add(1));
}

FaultDecision FaultInjector::DecisionAt(std::uint64_t index) const
{
    const auto& rates = _settings.rates;
    FaultDecision decision;
    decision.drop = Draw(_settings.seed, index, 0) < rates.drop;
    decision.serverError = !decision.drop && Draw(_settings.seed, index, 1) < rates.serverError;
    decision.expireToken =
        !decision.drop && !decision.serverError && Draw(_settings.seed, index, 2) < rates.tokenExpiry;
    if (!decision.drop && !decision.serverError && !decision.expireToken)
    {
        // Drawn from a stream of their own, so the faults before a call stay as they were.
        const auto seed = Mix(_settings.seed) ^ 0xA5A5A5A5A5A5A5A5ull;
        // Each rate applies to what the earlier tests left: with dropAfter and badGatewayAfter
        // both 0.5, about a half drop and a quarter get 502.
        if (Draw(seed, index, 0) < rates.dropAfter)
        {
            decision.afterApply = AfterApply::Drop;
        }
        else if (Draw(seed, index, 1) < rates.badGatewayAfter)
        {
            decision.afterApply = AfterApply::BadGateway;
        }
        else if (Draw(seed, index, 2) < rates.corruptAfter)
        {
            decision.afterApply = AfterApply::Corrupt;
        }
        else if (Draw(seed, index, 3) < rates.delayAfter)
        {
            decision.afterApply = AfterApply::Delay;
        }
    }
    if (Draw(_settings.seed, index, 3) < rates.delay)
    {
        decision.delay = _settings.delay;
    }
    return decision;
}

} // namespace Tessel::DevServer
