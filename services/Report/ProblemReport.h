#pragma once

#include "engine/Tasks/Task.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tessel
{

// A problem report as the player or tester sends it: what they wrote, where it happened, the
// last log lines with secrets masked, the versions, the player's ids and a screenshot.
struct ProblemReport
{
    std::string Comment;
    std::string Source; // "debug menu", "error popup"
    std::vector<std::string> LogLines;
    std::string AppVersion;
    std::string ResourceVersion;
    int MasterGameVersion = 0;
    std::string UserId;
    std::string DisplayableUserId;
    std::int64_t Time = 0;
    std::vector<std::byte> ScreenshotPng;

    // The report of the running game: the recent log (RecentLog) masked with every secret the
    // process holds (database and server keys, the report token, the login token, the migration
    // password), the versions of the application, content and master data, the account's ids and
    // the clock's time. The screenshot comes from the capture the program set (none headless
    // without one).
    static ProblemReport Collect(std::string source, std::string comment);
    // The newest count lines of the recent log, masked as a report masks them (for showing).
    static std::vector<std::string> MaskedLogLines(std::size_t count);

    // The webhook's body: {"channel", "text", "report": {…}, "screenshot": Base64 PNG}.
    nlohmann::ordered_json ToJson(const std::string& channel) const;
};

// Sends problem reports to the webhook of the settings. Main thread only.
class ProblemReportSender
{
public:
    using Capture = std::function<std::vector<std::byte>()>;
    // The program's screenshot of the screen as PNG bytes (the window's or an off-screen one).
    static void SetScreenCapture(Capture capture);
    static std::vector<std::byte> CaptureScreen();

    static constexpr double TimeoutSeconds = 20;
    // Largest screenshot sent; a larger one is left out of the report.
    static constexpr std::size_t MaxScreenshotBytes = 4 * 1024 * 1024;

    // POSTs the report with the bearer token; completes with the id the webhook gave (its answer's
    // "id", or empty). Throws std::runtime_error "problem reports are not set up" without a webhook
    // or token, and "the problem report was not accepted: …" for a refusal or a network failure;
    // the texts never hold the address or the token.
    static Engine::Task<std::string> Send(ProblemReport report);
};

} // namespace Tessel
