// tessel gacha: the gachas of master data, their display rates, a paid play as the game makes
// it, and simulated draws checked against the rates.

#include "CommandContext.h"
#include "GameSession.h"

#include "data/DataModel.h"
#include "engine/Files/Random.h"
#include "server_client/Domain/VantorException.h"
#include "services/Gacha/GachaDrawStatistics.h"
#include "services/Gacha/GachaLotService.h"
#include "services/Gacha/GachaPlayLimit.h"
#include "services/Gacha/GachaService.h"
#include "services/Item/ConvertUtility.h"

#include <fmt/format.h>

#include <memory>

namespace Tessel::Cli
{

namespace
{
using Json = nlohmann::ordered_json;

// One set of options serves all the gacha commands; each binds just the fields it needs and the
// others keep their defaults. `now` and `seed` are optional so that a given 0 differs from no
// value.
struct GachaOptions
{
    std::optional<std::int64_t> now;
    int gachaId = 0;
    int detailId = 0;
    int draws = 0;
    std::optional<std::uint32_t> seed;
};

// Callers open a GameSession first and then call this, so a wrong id ends with exit code 1 and a
// hint. Play() and Simulate() ignore the returned entity and use the call purely as that check.
Gacha::GachaBaseEntity RequireGacha(int gachaId)
{
    auto gacha = GachaService::GetGacha(gachaId);
    if (!gacha)
    {
        throw CommandError(
            1, fmt::format("gacha {} is not in the master data; `tessel gacha list` lists them", gachaId));
    }
    return *gacha;
}

// Short label for the text tables: type "Card" with ids 12 and 3 gives "Card 12-3". The item
// amount is not part of it and appears only in JSON.
std::string ItemName(const Gacha::PatternEntity& item)
{
    return fmt::format("{} {}-{}", item.ItemType, item.ItemId1, item.ItemId2);
}

// The common fields of an item. Callers add their own keys to the returned object, such as `rate`,
// `isNew` or `count`.
Json ItemJson(const Gacha::PatternEntity& item)
{
    return Json{{"ptnId", item.PtnId},
                {"itemType", item.ItemType},
                {"itemId1", item.ItemId1},
                {"itemId2", item.ItemId2},
                {"itemVal", item.ItemVal}};
}

// Goes through all play options for each gacha and keeps those with a matching id, so an option
// whose gacha is not in the master data does not show up.
int List(const CommandContext& context, const GachaOptions& options)
{
    GameSession session(options.now);
    auto document = Json::array();
    std::string text;
    for (const auto& gacha : DataModel::GachaCacheInstance().Entities<Gacha::GachaBaseEntity>())
    {
        // Judged at the session's time, so --now shows which gachas are open at another moment.
        // Closed ones are listed too, with a mark.
        const bool open = GachaService::IsUnlockGacha(gacha, session.Now());
        auto entry = Json{
            {"gachaId", gacha.GachaId}, {"name", gacha.Name},   {"type", gacha.GachaType}, {"open", open},
            {"start", gacha.StartDate}, {"end", gacha.EndDate}, {"options", Json::array()}};
        text += fmt::format("{} {} ({}){}\n", gacha.GachaId, gacha.Name, gacha.GachaType,
                            open ? "" : " — closed");
        for (const auto& detail : DataModel::GachaCacheInstance().Entities<Gacha::GachaDetailEntity>())
        {
            if (detail.GachaId != gacha.GachaId)
            {
                continue;
            }
            entry["options"].push_back(Json{{"detailId", detail.GachaDetailId},
                                            {"title", detail.Title},
                                            {"normalCnt", detail.NormalCnt},
                                            {"fixCnt", detail.FixCnt},
                                            {"costItemType", detail.CostItemType},
                                            {"costItemVal", detail.CostItemVal},
                                            {"limitPlayType", detail.LimitPlayType},
                                            {"limitPlayCount", detail.LimitPlayCount}});
            const auto left = GachaPlayLimit::PlaysLeft(detail, session.Now());
            // Fills in the option pushed just above, so it has to come after that push. Without a
            // value the JSON holds null and the text leaves out the "plays left" part.
            entry["options"].back()["playsLeft"] = left ? Json(*left) : Json();
            // An option's total is its normal plus its guaranteed draws: 9 and 1 print as "10
            // draws (1 guaranteed)".
            const int draws = detail.NormalCnt + detail.FixCnt;
            text += fmt::format("  option {}: {} — {} draw{}{}, {} {}{}\n", detail.GachaDetailId, detail.Title,
                                draws, draws == 1 ? "" : "s",
                                detail.FixCnt > 0 ? fmt::format(" ({} guaranteed)", detail.FixCnt) : "",
                                detail.CostItemVal, detail.CostItemType,
                                left ? fmt::format(", {} of {} {} plays left", *left, detail.LimitPlayCount,
                                                   detail.LimitPlayType)
                                     : "");
        }
        document.push_back(std::move(entry));
    }
    context.Print(document, text);
    return 0;
}

// The heading serves as the title in the text and as the key in the document, so changing it
// changes the JSON format as well.
void AddRates(const std::vector<GachaRate>& rates, const char* heading, Json& document, std::string& text)
{
    auto list = Json::array();
    // An empty table gets no title in the text, but its key is still written below with an empty
    // array, so JSON readers can rely on it.
    if (!rates.empty())
    {
        text += fmt::format("{}:\n", heading);
    }
    for (const auto& rate : rates)
    {
        auto item = ItemJson(rate.Pattern);
        item["rate"] = rate.Rate;
        list.push_back(std::move(item));
        // Rates are fractions: 0.015 prints as 1.5000 %, while the JSON keeps 0.015.
        text += fmt::format("  {:<16} {:8.4f} %\n", ItemName(rate.Pattern), rate.Rate * 100);
    }
    document[heading] = std::move(list);
}

// Lists two separate tables, the normal draws and the guaranteed ones; their rates are not
// combined.
int Rates(const CommandContext& context, const GachaOptions& options)
{
    GameSession session(options.now);
    const auto gacha = RequireGacha(options.gachaId);
    Json document{{"gachaId", gacha.GachaId}, {"name", gacha.Name}};
    std::string text = fmt::format("{} {}\n", gacha.GachaId, gacha.Name);
    AddRates(GachaLotService::GetGachaRate(gacha.GachaId), "normal", document, text);
    AddRates(GachaLotService::GetGachaRateWithSpecialTable(gacha.GachaId), "guaranteed", document, text);
    context.Print(document, text);
    return 0;
}

// Checks the gacha, signs in when the payment needs the server, plays, and then prints the
// rewards. A failed play prints no document and ends in a CommandError.
int Play(const CommandContext& context, const GachaOptions& options)
{
    GameSession session(options.now);
    RequireGacha(options.gachaId);
    const auto detail = GachaService::GetGachaDetail(options.gachaId, options.detailId);
    // An unknown option gives ItemType::None and is not rejected here; the result code of
    // PlayGacha() decides what happens.
    const auto costType = detail ? ConvertUtility::Str2ItemType(detail->CostItemType) : ItemType::None;
    // A coin price, or an earlier play whose coin spend is still to be settled, goes through the server.
    if (costType == ItemType::Coin || costType == ItemType::FreeCoin || costType == ItemType::AllCoin ||
        GachaService::HasPendingPlay())
    {
        // Has to happen before the play. Plays paid with other items, with nothing left to settle,
        // skip it and so need no sign-in.
        session.SignIn();
    }
    const auto result = session.Run(GachaService::PlayGacha(options.gachaId, options.detailId));
    if (result.Code != Gacha::ResultCode::Success)
    {
        const auto code = Shared::Extension::EnumExt::GetName(result.Code);
        std::string reason;
        int exitCode = 1;
        // The result may carry an exception besides its code. A VantorException changes the exit
        // code to 3, which lets scripts tell it from other failures; another standard exception
        // just adds its message and leaves 1.
        if (result.Error)
        {
            try
            {
                std::rethrow_exception(result.Error);
            }
            catch (const ZQ::Vantor::Domain::VantorException& e)
            {
                reason = fmt::format(": {}", e.what());
                exitCode = 3;
            }
            catch (const std::exception& e)
            {
                reason = fmt::format(": {}", e.what());
            }
        }
        // The reason already starts with ": ", so the message still ends properly after the code
        // when there is no exception.
        throw CommandError(exitCode, fmt::format("gacha play failed: {}{}", code, reason));
    }
    auto rewards = Json::array();
    std::string text = fmt::format("gacha {} option {}: {} item{}\n", options.gachaId, options.detailId,
                                   result.Rewards.size(), result.Rewards.size() == 1 ? "" : "s");
    for (const auto& reward : result.Rewards)
    {
        auto item = ItemJson(reward.Item);
        item["isNew"] = reward.IsNew;
        rewards.push_back(std::move(item));
        text += fmt::format("  {}{}\n", ItemName(reward.Item), reward.IsNew ? " (new)" : "");
    }
    context.Print(Json{{"result", "Success"}, {"rewards", rewards}}, text);
    return 0;
}

// Draws from the normal table, compares the observed shares with the rates and prints a chi-square
// test. It returns 0 whatever the verdict, so a script has to read `consistent`.
int Simulate(const CommandContext& context, const GachaOptions& options)
{
    GameSession session(options.now);
    RequireGacha(options.gachaId);
    // Seeds the shared generator before the first draw, so the same seed and data can repeat a
    // run. Testing the optional rather than its value keeps 0 usable as a seed.
    if (options.seed)
    {
        Engine::Random::InitState(*options.seed);
    }
    const auto statistics = GachaDrawStatistics::Simulate(options.gachaId, options.draws);
    auto items = Json::array();
    std::string text = fmt::format("{} draws of gacha {} (normal table)\n  {:<16} {:>10} {:>10} {:>10}\n",
                                   statistics.Draws, options.gachaId, "item", "count", "observed", "rate");
    for (const auto& item : statistics.Items)
    {
        auto entry = ItemJson(item.Pattern);
        entry["count"] = item.Count;
        entry["share"] = item.Share;
        entry["rate"] = item.Rate;
        items.push_back(std::move(entry));
        // Shares and rates are fractions turned into percentages here: 0.0123 prints as 1.2300%.
        // The column widths match the header line above.
        text += fmt::format("  {:<16} {:>10} {:>9.4f}% {:>9.4f}%\n", ItemName(item.Pattern), item.Count,
                            item.Share * 100, item.Rate * 100);
    }
    // Below the 0.999 quantile counts as consistent. Even with correct rates about one run in a
    // thousand lands above it by chance, so repeat a single failure with another seed before
    // looking for a cause.
    const bool consistent = statistics.ChiSquare < statistics.Critical999;
    text += fmt::format("chi-square {:.3f} with {} degrees of freedom; 0.999 quantile {:.3f}: {}",
                        statistics.ChiSquare, statistics.DegreesOfFreedom, statistics.Critical999,
                        consistent ? "consistent with the rates" : "NOT consistent with the rates");
    // The text mentions failed draws only when there are some; the JSON has `failedDraws` in each
    // case.
    if (statistics.FailedDraws > 0)
    {
        text += fmt::format("\n{} draws found no pattern row", statistics.FailedDraws);
    }
    context.Print(Json{{"gachaId", options.gachaId},
                       {"draws", statistics.Draws},
                       {"failedDraws", statistics.FailedDraws},
                       {"items", items},
                       {"chiSquare", statistics.ChiSquare},
                       {"degreesOfFreedom", statistics.DegreesOfFreedom},
                       {"critical999", statistics.Critical999},
                       {"consistent", consistent}},
                  text);
    return 0;
}

// All subcommands bind to the same options object, which the stored actions keep alive through the
// shared pointer.
void AddGachaCommands(CLI::App& app, CommandContext& context)
{
    auto options = std::make_shared<GachaOptions>();
    auto* gacha = CommandGroup(app, "gacha", "Gachas: list them, show their rates, play one, simulate draws");
    // Creates a subcommand with the common --now option and an action that calls `run`. The action
    // captures the function pointer and the options by value, because this helper is gone by the
    // time it runs; the context is held by reference.
    const auto add = [gacha, &context, options](const char* name, const char* description,
                                                int (*run)(const CommandContext&, const GachaOptions&))
    {
        auto* command = gacha->add_subcommand(name, description);
        command->add_option("--now", options->now, "The current time in Unix seconds (default: the clock)");
        command->callback([&context, options, run]
                          { context.run = [&context, options, run] { return run(context, *options); }; });
        return command;
    };
    add("list", "List the gachas with their play options and prices", &List);
    // The helper returns the new command, so options of its own can be chained or added
    // afterwards.
    add("rates", "Show the display rate of every item", &Rates)
        ->add_option("GACHA_ID", options->gachaId, "Gacha id")
        ->required();
    auto* play =
        add("play", "Play an option, paying as the game does (coins through the game server)", &Play);
    play->add_option("GACHA_ID", options->gachaId, "Gacha id")->required();
    play->add_option("DETAIL_ID", options->detailId, "Play option (gacha_detail id)")->required();
    auto* simulate =
        add("simulate", "Draw from the normal table without paying and compare with the rates", &Simulate);
    simulate->add_option("GACHA_ID", options->gachaId, "Gacha id")->required();
    // The range is checked while parsing, so the simulation gets neither zero draws nor more than
    // MaxDraws from the command line.
    simulate->add_option("--draws", options->draws, "Number of draws")
        ->required()
        ->check(CLI::Range(1, GachaDrawStatistics::MaxDraws));
    simulate->add_option("--seed", options->seed, "Seed of the random generator");
}
} // namespace

// The name has to equal the group that AddGachaCommands() asks CommandGroup() for, because
// AddNamed compares it with the arguments to decide which groups to build.
static const Tessel::Cli::CommandRegistration registration{"gacha", &AddGachaCommands};

} // namespace Tessel::Cli
