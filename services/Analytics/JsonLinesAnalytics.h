#pragma once

#include "services/Analytics/IAnalyticsBackend.h"

#include <filesystem>

namespace Tessel
{

// The development stand-in of the analytics service: appends each event as one JSON line
// ({"event": …, "time": …, "userId": …, fields…}) to a file, made with its folder when missing.
// A write that fails is logged as a warning and the game goes on. Main thread only.
class JsonLinesAnalytics final : public IAnalyticsBackend
{
public:
    explicit JsonLinesAnalytics(std::filesystem::path file);
    void Send(const AnalyticsEvent& event) override;
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
};

} // namespace Tessel
