#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Tessel::DevServer
{

struct ReportInboxSettings
{
    // Where reports are kept; made when missing.
    std::filesystem::path folder;
    // The webhook's access token: a report must carry "Authorization: Bearer <token>".
    std::string accessToken;
    // The largest report body accepted (its screenshot included).
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    // Reports kept at most; later ones are refused until the folder is emptied.
    std::size_t maxReports = 1000;
};

// The problem-report webhook of the development server. A report is a JSON object
// {"channel", "text", "report": {…}, "screenshot": "<Base64 PNG>"}; each accepted one is kept as
// report-NNNNNN.json (everything but the screenshot) and report-NNNNNN.png (the screenshot,
// when it is a PNG) in the folder, under names the inbox makes, never taken from the report.
// Safe to call from the server's threads.
class ReportInbox
{
public:
    struct Answer
    {
        int status;
        std::string body;
    };

    // Throws std::invalid_argument for an empty token or a folder that cannot be made.
    explicit ReportInbox(ReportInboxSettings settings);

    // 201 {"id": "report-000001"} for a kept report; 401 without the right token, 413 for a body
    // over the limit, 400 for a malformed report, 507 when the folder is full.
    Answer Handle(std::string_view authorization, std::string_view body);

    std::size_t MaxBodyBytes() const { return _settings.maxBodyBytes; }
    static constexpr const char* Path = "/reports";

private:
    ReportInboxSettings _settings;
    std::mutex _mutex;
    std::size_t _kept = 0;
    unsigned long long _next = 1;
};

} // namespace Tessel::DevServer
