/*
 * Gathers a problem report from the running game, turns it into JSON and posts it to the
 * configured webhook. Collect reads the cache, the clock and the recent log, and masks the log
 * lines and the comment before it asks for the screenshot. Send takes a finished report, builds
 * the body with ToJson and waits for the answer. The screen capture is one process-wide function,
 * set by the program and called by CaptureScreen.
 */
#include "services/Report/ProblemReport.h"

#include "data/DataModel.h"
#include "data/EncryptKeyProvider.h"
#include "data/VersionService.h"
#include "server_client/Domain/Base64.h"
#include "server_client/VantorSettings.h"
#include "services/Account/PlayerAccountService.h"
#include "services/Migration/PlayerMigrationData.h"
#include "services/Report/ProblemReportSettings.h"
#include "services/Report/RecentLog.h"
#include "services/Report/SecretMask.h"
#include "services/Time/GameClock.h"

#include "engine/Log/Log.h"
#include "engine/Web/WebRequest.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tessel
{

namespace
{

// The one capture function that SetScreenCapture assigns and CaptureScreen calls. As a
// function-local static it is created on first use, so it can be set at any point of the start-up.
ProblemReportSender::Capture& ScreenCapture()
{
    static ProblemReportSender::Capture capture;
    return capture;
}

// Every secret this process holds; a lookup that fails (no account yet) adds nothing.
SecretMask ProcessSecrets()
{
    // The mask is built afresh on each call, so a login token or password that changed since the
    // last report is covered with its current value.
    SecretMask mask;
    auto add = [&mask](auto read)
    {
        // Each lookup has its own try, so one that throws does not keep the later secrets out of
        // the mask.
        try
        {
            mask.AddSecret(read());
        }
        catch (const std::exception&)
        {
        }
    };
    add([] { return EncryptKeyProvider().ProvideEncryptKey(); });
    add([] { return ZQ::Vantor::VantorSettings::ServerKey(); });
    add([] { return ProblemReportSettings::AccessToken(); });
    add([] { return ProblemReportSettings::WebhookUrl(); });
    add([] { return PlayerAccountService::LoginToken(); });
    add([] { return PlayerMigrationData::Password(); });
    return mask;
}

// The one-line summary for the channel. With source "debug menu", no id and no comment it reads
// "Problem report (debug menu) from a player without an account: (no comment)".
std::string Text(const ProblemReport& report)
{
    return fmt::format("Problem report ({}) from {}: {}", report.Source,
                       report.DisplayableUserId.empty() ? "a player without an account"
                                                        : report.DisplayableUserId,
                       report.Comment.empty() ? "(no comment)" : report.Comment);
}

} // namespace

ProblemReport ProblemReport::Collect(std::string source, std::string comment)
{
    ProblemReport report;
    report.Source = std::move(source);
    report.Comment = std::move(comment);
    report.Time = GameClock::GetNow();
    report.AppVersion = VersionService::AppVersion();
    auto& players = DataModel::PlayerCacheInstance();
    // Either record can be absent, for example before an account exists; the fields then keep
    // their defaults (empty text, version 0) and the report is still made.
    if (const auto& version = players.PlayerVersionEntity())
    {
        report.ResourceVersion = version->CurrentResourceVersion;
        report.MasterGameVersion = version->GameVersion;
    }
    if (const auto& account = players.PlayerAccountEntity())
    {
        report.UserId = account->UserId;
        report.DisplayableUserId = account->DisplayableUserId;
    }
    // The log is copied before the screenshot is taken, so a warning that CaptureScreen logs shows
    // up in later reports but not in this one.
    report.LogLines = MaskedLogLines(RecentLog::Kept);
    // The comment is free text and may hold a pasted token or password, so it goes through the
    // same mask as the log.
    report.Comment = ProcessSecrets().Mask(report.Comment);
    report.ScreenshotPng = ProblemReportSender::CaptureScreen();
    return report;
}

std::vector<std::string> ProblemReport::MaskedLogLines(std::size_t count)
{
    // One mask serves all lines, so the secrets are looked up once per call and not once per line.
    const auto mask = ProcessSecrets();
    std::vector<std::string> lines;
    for (const auto& line : RecentLog::Lines(count))
    {
        lines.push_back(mask.Mask(line));
    }
    return lines;
}

// Nested lists of name and value pairs become JSON objects, and the ordered type keeps the keys in
// the order written here.
nlohmann::ordered_json ProblemReport::ToJson(const std::string& channel) const
{
    nlohmann::ordered_json json{
        {"channel", channel},
        {"text", Text(*this)},
        {"report",
         {{"source", Source},
          {"comment", Comment},
          {"time", Time},
          {"appVersion", AppVersion},
          {"resourceVersion", ResourceVersion},
          {"masterGameVersion", MasterGameVersion},
          {"userId", UserId},
          {"displayableUserId", DisplayableUserId},
          {"log", LogLines}}},
    };
    // The key is left out entirely when there is no screenshot, so a reader of the body must treat
    // "screenshot" as optional.
    if (!ScreenshotPng.empty())
    {
        json["screenshot"] = ZQ::Vantor::Domain::Base64::Encode(
            reinterpret_cast<const std::uint8_t*>(ScreenshotPng.data()), ScreenshotPng.size());
    }
    return json;
}

void ProblemReportSender::SetScreenCapture(Capture capture)
{
    ScreenCapture() = std::move(capture);
}

// Every failure that arrives as a std::exception ends in an empty result, so a missing picture
// never stops the report itself.
std::vector<std::byte> ProblemReportSender::CaptureScreen()
{
    // Calling an empty std::function would throw, so a program without a capture returns here
    // without a warning.
    if (!ScreenCapture())
    {
        return {};
    }
    try
    {
        auto png = ScreenCapture()();
        // The limit applies to the PNG bytes. Base64 writes four characters for every three bytes,
        // so a 4 MiB image adds about 5.6 million characters to the body.
        if (png.size() > MaxScreenshotBytes)
        {
            Engine::Log::Warning("ProblemReport: the screenshot is too large and is left out");
            return {};
        }
        return png;
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning(std::string("ProblemReport: no screenshot: ") + error.what());
        return {};
    }
}

// The report is taken by value because the coroutine may outlive the caller's copy while it waits
// for the answer.
Engine::Task<std::string> ProblemReportSender::Send(ProblemReport report)
{
    if (!ProblemReportSettings::IsConfigured())
    {
        throw std::runtime_error("problem reports are not set up (report.webhookUrl, report.accessToken)");
    }
    auto request =
        Engine::WebRequest::Post(ProblemReportSettings::WebhookUrl(),
                                 report.ToJson(ProblemReportSettings::Channel()).dump(), "application/json");
    request.SetRequestHeader("Authorization", "Bearer " + ProblemReportSettings::AccessToken());
    request.SetTimeout(TimeoutSeconds);
    // The request carries the bearer token, so redirects are not followed; an answer of 300 or
    // above counts as a refusal below.
    request.SetRedirectLimit(0);
    request.SetMaxResponseBytes(64 * 1024);
    co_await request.Send();
    if (request.Result() != Engine::WebRequestResult::Success || request.ResponseCode() >= 300)
    {
        Engine::Log::Warning("ProblemReport: " + request.Error());
        // A response code of 0 means that no HTTP answer came, which gets its own wording; a code
        // such as 403 is shown as "HTTP 403".
        throw std::runtime_error(fmt::format("the problem report was not accepted: {}",
                                             request.ResponseCode() > 0
                                                 ? fmt::format("HTTP {}", request.ResponseCode())
                                                 : std::string("no answer from the webhook")));
    }
    // Parsing without exceptions gives a discarded value for a body that is not JSON. The report
    // was accepted by then, so such an answer only leaves the returned id empty.
    const auto answer = nlohmann::json::parse(request.Text(), nullptr, false);
    Engine::Log::Info("ProblemReport sent");
    co_return answer.is_object() && answer.contains("id") && answer["id"].is_string()
        ? answer["id"].get<std::string>()
        : std::string();
}

} // namespace Tessel
