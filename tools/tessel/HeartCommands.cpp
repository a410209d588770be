// tessel heart: the player's hearts as the game keeps them, with the clock settable by --now.

#include "CommandContext.h"
#include "GameSession.h"

#include "services/Heart/AddHeartException.h"
#include "services/Heart/HeartService.h"
#include "services/Player/PlayerInfoService.h"

#include <fmt/format.h>

#include <memory>

namespace Tessel::Cli
{

namespace
{
// One instance is shared by all the heart subcommands, so a field that the chosen subcommand
// doesn't offer keeps its default.
struct HeartOptions
{
    std::optional<std::int64_t> now;
    int amount = 0;
    int minutes = 0;
};

// Hours are not wrapped into days, while minutes and seconds are padded to two digits: 3725 gives
// 1:02:05 and 90000 gives 25:00:00.
std::string Duration(std::int64_t seconds)
{
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The hearts at the session's time.
int PrintStatus(const CommandContext& context, const GameSession& session)
{
    // Read once, so the update, the premium pass checks and the printed time all refer to the same
    // second. The update has to precede the getters below, which take no time of their own.
    const auto now = session.Now();
    HeartService::UpdateHeartInfo(now);
    const bool infinite = HeartService::CurrentIsInfinite();
    const int count = HeartService::CurrentHeartCount();
    // Serves two meanings in the text below: the time left of an infinite period while one runs,
    // otherwise the wait for the next heart. The JSON field is therefore null during an infinite
    // period, and also when the count has reached the maximum.
    const auto next = HeartService::CurrentHeartInterval();
    nlohmann::ordered_json document{
        {"now", now},
        {"count", count},
        {"max", HeartService::MaxHeart()},
        {"nextHeartSeconds", infinite || count >= HeartService::MaxHeart() ? nlohmann::ordered_json()
                                                                           : nlohmann::ordered_json(next)},
        {"recoveryInterval", HeartService::RecoveryInterval()},
        {"fullRecoveryTime", HeartService::LastRecoveryTime()},
        {"isInfinite", infinite},
        {"infiniteEnd",
         infinite ? nlohmann::ordered_json(HeartService::LastInfiniteTime()) : nlohmann::ordered_json()},
        {"premiumPass", PlayerInfoService::IsPremiumPassActive(now)},
    };
    std::string text = fmt::format("hearts: {}/{}\n", count, HeartService::MaxHeart());
    if (infinite)
    {
        text += fmt::format("infinite until {} (for {})\n", HeartService::LastInfiniteTime(), Duration(next));
    }
    else if (count < HeartService::MaxHeart())
    {
        text += fmt::format("next heart in {} ({} s); full at {}\n", Duration(next), next,
                            HeartService::LastRecoveryTime());
    }
    else
    {
        text += "full\n";
    }
    text += fmt::format("one heart every {} s{}", HeartService::RecoveryInterval(),
                        PlayerInfoService::IsPremiumPassActive(now) ? " (premium pass)" : "");
    context.Print(document, text);
    return 0;
}

// Runs a change of the hearts for a signed-in player, waits for its action log, then prints the
// status.
int Change(const CommandContext& context, const HeartOptions& options, bool needsServer,
           const std::function<void(GameSession&)>& change)
{
    // Lives until the function returns, so the database is still open for PrintStatus and is
    // closed afterwards, also when the change throws.
    GameSession session(options.now);
    if (needsServer)
    {
        session.SignIn();
    }
    // Only AddHeartException is translated here. A CommandError thrown by the change itself, such
    // as the one for having no heart left, passes through with its own code and message.
    try
    {
        change(session);
    }
    catch (const AddHeartException& e)
    {
        throw CommandError(1, e.what());
    }
    // The count of failed logs is dropped on purpose of the flow: undelivered logs produce the
    // warning on standard error, but the status is still printed and the command returns 0.
    session.FlushActionLogs();
    return PrintStatus(context, session);
}

void AddHeartCommands(CLI::App& app, CommandContext& context)
{
    // Held by shared pointer because parsing fills the fields and the command reads them after
    // this function has returned; the callbacks' copies keep the object alive.
    auto options = std::make_shared<HeartOptions>();
    auto* heart =
        CommandGroup(app, "heart", "The player's hearts: show, use, add, make infinite, premium pass");
    // Parsing only stores the action in context.run; nothing touches the database or the server at
    // that point. The subcommand is returned so that callers can chain a positional argument onto
    // it.
    const auto add =
        [heart, &context, options](const char* name, const char* description, std::function<int()> run)
    {
        auto* command = heart->add_subcommand(name, description);
        command->add_option("--now", options->now, "The current time in Unix seconds (default: the clock)");
        command->callback([&context, run] { context.run = run; });
        return command;
    };

    add("status", "Show the hearts, the time to the next one and the end of an infinite period",
        [&context, options]
        {
            GameSession session(options->now);
            return PrintStatus(context, session);
        });
    add("use", "Spend a heart as starting a stage does",
        [&context, options]
        {
            return Change(context, *options, true,
                          [](GameSession& session)
                          {
                              // Brings the count up to the session's time before it is tested, so
                              // hearts that have come back by then can be spent. An infinite
                              // period skips the count test, and a count of 0 is then accepted.
                              HeartService::UpdateHeartInfo(session.Now());
                              if (!HeartService::CurrentIsInfinite() && HeartService::CurrentHeartCount() < 1)
                              {
                                  throw CommandError(
                                      1, fmt::format("no heart left; the next heart comes in {} s",
                                                     HeartService::CurrentHeartInterval()));
                              }
                              HeartService::UseHeart();
                          });
        });
    // PositiveNumber turns away 0 and negative amounts during parsing, so AddHeart is never called
    // with them from here.
    add("add", "Give hearts back, as a gift does",
        [&context, options]
        {
            return Change(context, *options, true,
                          [options](GameSession& session)
                          { HeartService::AddHeart(options->amount, session.Now()); });
        })
        ->add_option("N", options->amount, "Hearts to add")
        ->required()
        ->check(CLI::PositiveNumber);
    // Minutes become seconds in 64-bit arithmetic: 30 gives 1800, and the upper limit of 525600
    // gives 31536000. The range check runs while parsing, before a session exists.
    add("infinite", "Start or extend an infinite period, as an infinite-heart item does",
        [&context, options]
        {
            return Change(
                context, *options, true,
                [options](GameSession& session)
                { HeartService::AddInfiniteHeart(std::int64_t{options->minutes} * 60, session.Now()); });
        })
        ->add_option("MINUTES", options->minutes, "Length of the period in minutes")
        ->required()
        ->check(CLI::Range(1, 525600));
    // Needs no sign-in, hence the false. The purchase is recorded first and the heart service is
    // then switched to the pass's interval, so the status printed afterwards reads both changes.
    add("premium-pass", "Buy the premium pass: hearts come back at its shorter interval",
        [&context, options]
        {
            return Change(context, *options, false,
                          [](GameSession& session)
                          {
                              PlayerInfoService::PurchasePremiumPass(session.Now());
                              HeartService::SetPremiumPassInterval();
                          });
        });
}
} // namespace

// Constructed during static initialisation, which is how the group gets known by name without a
// direct call to AddHeartCommands in this code.
static const Tessel::Cli::CommandRegistration registration{"heart", &AddHeartCommands};

} // namespace Tessel::Cli
