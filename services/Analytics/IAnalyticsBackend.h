#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Tessel
{

// One analytics event: its name and its fields (ids, counts, results; never a secret).
struct AnalyticsEvent
{
    std::string Name;
    nlohmann::ordered_json Fields = nlohmann::ordered_json::object();
};

// Where analytics events go: the analytics service of the platform, or a development stand-in.
class IAnalyticsBackend
{
public:
    virtual ~IAnalyticsBackend() = default;
    // Called on the main thread, in the order the events happened.
    virtual void Send(const AnalyticsEvent& event) = 0;
};

} // namespace Tessel
