#pragma once

#include <string>

namespace Tessel
{

// The problem-report webhook of the settings: "report.webhookUrl" (empty by default: reports
// are off), "report.accessToken" (sent as a bearer token) and "report.channel". The token and
// the address are never shown or logged.
class ProblemReportSettings
{
public:
    static std::string WebhookUrl();
    static std::string AccessToken();
    static std::string Channel(); // "tessel-problem-reports" by default
    static bool IsConfigured();
};

} // namespace Tessel
