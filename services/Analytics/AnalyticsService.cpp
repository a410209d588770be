/*
 * Turns typed calls into named events and passes them to the installed back end through the one
 * Send. The back end and the user id are shared state; events sent before Start carry an empty id.
 * Send writes the event name, time and id first, then the caller's fields, leaving out those with
 * secret-looking names.
 */
#include "services/Analytics/AnalyticsService.h"

#include "services/Time/GameClock.h"

#include "engine/Log/Log.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Tessel
{

namespace
{

struct State
{
    std::shared_ptr<IAnalyticsBackend> backend;
    std::string userId;
};

State& Current()
{
    static State state;
    return state;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

void AnalyticsService::SetBackend(std::shared_ptr<IAnalyticsBackend> backend)
{
    Current().backend = std::move(backend);
}

bool AnalyticsService::HasBackend()
{
    return Current().backend != nullptr;
}

bool AnalyticsService::IsSecretFieldName(std::string_view name)
{
    static constexpr std::array<std::string_view, 6> Secrets{"token",  "key",     "password",
                                                             "secret", "receipt", "signature"};
    // The match is by substring and ignores case: "loginToken" is refused for "token", and so
    // would "monkeyCount" be for "key". Check new field names against the list.
    const auto lower = Lower(name);
    return std::any_of(Secrets.begin(), Secrets.end(),
                       [&](std::string_view secret) { return lower.find(secret) != std::string::npos; });
}

void AnalyticsService::Start(const std::string& displayUserId, const std::string& appVersion)
{
    // Set before sending so that the startup event already carries the id. It is kept even when no
    // back end is installed.
    Current().userId = displayUserId;
    Send({"startup", {{"appVersion", appVersion}}});
}

void AnalyticsService::StageStart(int stageId, int heartCount)
{
    Send({"stage_start", {{"stageId", stageId}, {"heartCount", heartCount}}});
}

void AnalyticsService::StageClear(int stageId, int score, int star)
{
    Send({"stage_clear", {{"stageId", stageId}, {"score", score}, {"star", star}}});
}

void AnalyticsService::StageFail(int stageId, int score)
{
    Send({"stage_fail", {{"stageId", stageId}, {"score", score}}});
}

void AnalyticsService::Purchase(const std::string& productId, int price, const std::string& currency)
{
    Send({"purchase", {{"productId", productId}, {"price", price}, {"currency", currency}}});
}

void AnalyticsService::GachaDraw(int gachaId, int detailId, int itemCount)
{
    Send({"gacha_draw", {{"gachaId", gachaId}, {"detailId", detailId}, {"itemCount", itemCount}}});
}

void AnalyticsService::Send(AnalyticsEvent event)
{
    auto& state = Current();
    if (!state.backend)
    {
        return;
    }
    // An ordered object keeps insertion order, so the three common fields lead each record.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["event"] = event.Name;
    fields["time"] = GameClock::GetNow();
    fields["userId"] = state.userId;
    for (const auto& [name, value] : event.Fields.items())
    {
        if (IsSecretFieldName(name))
        {
            Engine::Log::Warning("Analytics: the field " + name + " of " + event.Name + " is left out");
            continue;
        }
        // A caller's field called "event", "time" or "userId" replaces the common value set above.
        fields[name] = value;
    }
    // The back end receives the completed object in place of the caller's fields.
    event.Fields = std::move(fields);
    state.backend->Send(event);
}

} // namespace Tessel
