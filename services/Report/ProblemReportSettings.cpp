/*
 * Looks up the webhook's address, token and channel in the engine settings on each call and keeps
 * no copy here.
 */
#include "services/Report/ProblemReportSettings.h"

#include "engine/Files/Settings.h"

namespace Tessel
{

std::string ProblemReportSettings::WebhookUrl()
{
    return Engine::Settings::Instance().GetString("report.webhookUrl", "");
}

std::string ProblemReportSettings::AccessToken()
{
    return Engine::Settings::Instance().GetString("report.accessToken", "");
}

std::string ProblemReportSettings::Channel()
{
    return Engine::Settings::Instance().GetString("report.channel", "tessel-problem-reports");
}

bool ProblemReportSettings::IsConfigured()
{
    // Address and token must both be set; the channel has a default and is not checked.
    return !WebhookUrl().empty() && !AccessToken().empty();
}

} // namespace Tessel
