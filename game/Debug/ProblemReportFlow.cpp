/*
 * Sends a problem report through a background coroutine and turns success, failure or absent
 * settings into a notice.
 */
#include "game/Debug/ProblemReportFlow.h"

#include "game/Popups/MessagePopup.h"
#include "services/Report/ProblemReport.h"
#include "services/Report/ProblemReportSettings.h"

#include "engine/Log/Log.h"
#include "engine/Tasks/Spawn.h"

namespace Tessel
{

namespace
{
constexpr const char* Title = "不具合報告";

// Takes the report by value, because the coroutine goes on after Send has returned and a reference
// could dangle.
Engine::Task<void> SendAndTell(ProblemReport report)
{
    std::string told;
    try
    {
        const auto id = co_await ProblemReportSender::Send(std::move(report));
        told = id.empty() ? "送信しました。" : "送信しました。(" + id + ")";
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning(std::string("ProblemReport: ") + error.what());
        told = std::string("送信できませんでした。\n") + error.what();
    }
    MessagePopup::Show(MessagePopup::Kind::Notice, Title, told, "OK", {});
}
} // namespace

void ProblemReportFlow::Send(std::string source, std::string comment)
{
    if (!ProblemReportSettings::IsConfigured())
    {
        MessagePopup::Show(
            MessagePopup::Kind::Notice, Title,
            "不具合報告の送信先が設定されていません。\n(report.webhookUrl, report.accessToken)", "OK", {});
        return;
    }
    // Collect is an argument, so it runs before the coroutine starts and before any notice can
    // cover the screen.
    Engine::Spawn(SendAndTell(ProblemReport::Collect(std::move(source), std::move(comment))));
}

} // namespace Tessel
