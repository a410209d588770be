#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel::DevServer
{

// The chance of each fault per request, each in [0, 1].
struct FaultRates
{
    double drop = 0;        // the connection closes before a complete answer is sent
    double delay = 0;       // the answer is held back for FaultSettings::delay
    double serverError = 0; // HTTP 500 with an empty body
    double tokenExpiry = 0; // the caller's access token expires, answered with 5003
    // Faults after an API call was applied, each for a request that met no fault before:
    double dropAfter = 0;       // the connection closes before the answer's body
    double badGatewayAfter = 0; // HTTP 502 with an empty body instead of the answer
    double corruptAfter = 0;    // only the first half of the answer's body is sent
    double delayAfter = 0;      // the answer is held back for FaultSettings::delay, then sent whole
};

struct FaultSettings
{
    std::uint64_t seed = 0;
    FaultRates rates;
    std::chrono::milliseconds delay{200};
    // Faults strike only requests of this path (e.g. "/api/mmg"); empty: every request.
    std::string path;
};

// What becomes of an answer once the call was applied.
enum class AfterApply
{
    Answer,     // it is sent as it is
    Drop,       // the connection closes before its body
    BadGateway, // HTTP 502 with an empty body is sent instead
    Corrupt,    // only its first half is sent
    Delay,      // it is sent whole after FaultSettings::delay
};

// What happens to one request. At most one of drop, serverError, expireToken and a fault
// after the call (in that order of precedence); a delay may come with any of them.
struct FaultDecision
{
    bool drop = false;
    bool serverError = false;
    bool expireToken = false;
    AfterApply afterApply = AfterApply::Answer;
    std::chrono::milliseconds delay{0};
};

// Decides the faults of each request in arrival order. The n-th decision depends only on the
// seed and n, so a run with the same seed and the same request order meets the same faults.
// The faults before a call take effect before the request touches the state; the faults
// after it strike once the call was applied. Thread-safe.
class FaultInjector
{
public:
    explicit FaultInjector(FaultSettings settings);

    // The decision for the next request of the path: none for a path faults do not strike.
    FaultDecision NextFor(std::string_view path);
    // The decision for the request with the given 0-based arrival index.
    FaultDecision DecisionAt(std::uint64_t index) const;
    std::chrono::milliseconds Delay() const { return _settings.delay; }

private:
    FaultSettings _settings;
    std::atomic<std::uint64_t> _next{0};
};

} // namespace Tessel::DevServer
