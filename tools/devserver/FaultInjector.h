#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Tessel::DevServer
{

// The chance of each fault per request, each in [0, 1].
struct FaultRates
{
    double drop = 0;        // the connection closes before a complete answer is sent
    double delay = 0;       // the answer is held back for FaultSettings::delay
    double serverError = 0; // HTTP 500 with an empty body
    double tokenExpiry = 0; // the caller's access token expires, answered with 5003
};

struct FaultSettings
{
    std::uint64_t seed = 0;
    FaultRates rates;
    std::chrono::milliseconds delay{200};
};

// What happens to one request. At most one of drop, serverError and expireToken is set
// (in that order of precedence); a delay may come with any of them.
struct FaultDecision
{
    bool drop = false;
    bool serverError = false;
    bool expireToken = false;
    std::chrono::milliseconds delay{0};
};

// Decides the faults of each request in arrival order. The n-th decision depends only on the
// seed and n, so a run with the same seed and the same request order meets the same faults.
// Every injected fault takes effect before the request touches the state. Thread-safe.
class FaultInjector
{
public:
    explicit FaultInjector(FaultSettings settings);

    FaultDecision Next();
    // The decision for the request with the given 0-based arrival index.
    FaultDecision DecisionAt(std::uint64_t index) const;

private:
    FaultSettings _settings;
    std::atomic<std::uint64_t> _next{0};
};

} // namespace Tessel::DevServer
