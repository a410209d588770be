// tessel stage start|finish: a stage played as the map starts it and the puzzle ends it, on the
// player's data in --data-dir (the stage file commands are in StageCommands.cpp).

#include "CommandContext.h"
#include "GameSession.h"

#include "puzzle/Vocabulary/BoostItemType.h"
#include "services/Heart/HeartService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ConvertUtility.h"
#include "services/Stage/MasterInGameData.h"
#include "services/Stage/StageService.h"
#include "services/Stage/StageServiceException.h"

#include <fmt/format.h>

#include <memory>

namespace Tessel::Cli
{

namespace
{
using Json = nlohmann::ordered_json;

// One instance is shared by both subcommands, which bind the same stageId and now. Only Start
// reads boostItems, and only Finish reads score and failed. An absent now is handed to GameSession
// as it is, which by the option's help means the clock.
struct StagePlayOptions
{
    std::optional<std::int64_t> now;
    int stageId = 0;
    std::vector<std::string> boostItems;
    int score = 0;
    bool failed = false;
};

// Keeps the order and the repeats of the command line: "Bomb" given twice yields two entries. None
// is refused although it is a value of the enum, so an empty choice is made by leaving --boost
// out. The first unknown name ends the command.
std::vector<BoostItemType> ParseBoostItems(const std::vector<std::string>& names)
{
    std::vector<BoostItemType> items;
    for (const auto& name : names)
    {
        const auto item = ParseEnum<BoostItemType>(name);
        if (!item || *item == BoostItemType::None)
        {
            throw CommandError(
                1, fmt::format("unknown boost item \"{}\"; one of Move3, Rainbow, Bomb, ScoreUp10", name));
        }
        items.push_back(*item);
    }
    return items;
}

// Used for the text output only; the JSON document carries the count and the infinite flag as
// separate members, so a script need not parse this.
std::string HeartsText()
{
    return HeartService::CurrentIsInfinite()
               ? "infinite"
               : fmt::format("{}/{}", HeartService::CurrentHeartCount(), HeartService::MaxHeart());
}

// Signs in, lets StageService start the stage, then describes the returned record twice, as JSON
// and as text. The two service exceptions become CommandErrors with exit code 1; any other
// exception travels on to main, which prints it with an "error: " prefix.
int Start(const CommandContext& context, const StagePlayOptions& options)
{
    GameSession session(options.now);
    // The names are checked before the sign-in and before StartStage, so a mistyped boost item
    // ends the command while no stage has been started.
    const auto boostItems = ParseBoostItems(options.boostItems);
    session.SignIn();
    InGameData data;
    try
    {
        data = StageService::StartStage(options.stageId, boostItems);
    }
    catch (const StageServiceException& e)
    {
        throw CommandError(1, e.what());
    }
    catch (const BoostItemException& e)
    {
        throw CommandError(1, e.what());
    }
    // Reached only when the stage was started; a refused start leaves through the exceptions above
    // without this flush.
    session.FlushActionLogs();

    auto party = Json::array();
    std::string partyText;
    for (const auto& member : data.FlufferPartyList())
    {
        party.push_back(Json{{"power", member.Power},
                             {"skill", EnumName(member.Skill.Type)},
                             {"skillValue", member.Skill.Value},
                             {"skillCoefficient", member.Skill.Coefficient}});
        // The separator is written before a member unless the text is still empty, so two members
        // give "120 (A), 80 (B)" with no trailing comma. An empty party leaves the text empty, and
        // the output below then says "none".
        partyText += fmt::format("{}{} ({})", partyText.empty() ? "" : ", ", member.Power,
                                 EnumName(member.Skill.Type));
    }
    auto boosts = Json::array();
    std::string boostText;
    for (auto item : data.BoostItemTypeList())
    {
        boosts.push_back(EnumName(item));
        boostText += (boostText.empty() ? "" : ", ") + EnumName(item);
    }
    auto parameters = Json::object();
    for (const auto& [key, value] : data.GetParameterDictionary())
    {
        // The JSON type keeps insertion order, so the parameters appear in the order in which the
        // dictionary is iterated.
        parameters[key] = value;
    }
    // The score thresholds are not part of the stage record; they are looked up in the master data
    // by the record's JSON path. A stage without a detail row is no error: the document gets an
    // empty array and the text says "none".
    const auto detail = MasterInGameData().FindStageDetail(data.JsonPath());
    const auto thresholds =
        detail ? Json::array({detail->BronzeScore, detail->SilverScore, detail->GoldScore}) : Json::array();
    context.Print(Json{{"stageId", data.StageId()},
                       {"mapId", data.MapId()},
                       {"jsonPath", data.JsonPath()},
                       {"hasRecommendChara", data.HasRecommendChara()},
                       {"party", party},
                       {"boostItems", boosts},
                       {"baseScoreRate", data.BaseScoreRate()},
                       {"totalPower", data.GetTotalPower()},
                       {"scoreThresholds", thresholds},
                       {"parameters", parameters},
                       {"hearts", HeartService::CurrentHeartCount()},
                       {"isInfinite", HeartService::CurrentIsInfinite()}},
                  fmt::format("stage {}: {}\n  party: {}\n  boost items: {}\n  power per piece: {}\n"
                              "  score thresholds: {}\n  {} tuning values\n  hearts left: {}",
                              data.StageId(), data.JsonPath(), partyText.empty() ? "none" : partyText,
                              boostText.empty() ? "none" : boostText, data.GetTotalPower(),
                              detail ? fmt::format("{} / {} / {}", detail->BronzeScore, detail->SilverScore,
                                                   detail->GoldScore)
                                     : "none",
                              data.GetParameterDictionary().size(), HeartsText()));
    return 0;
}

// Records the result of a run whose score the caller supplies; nothing is simulated here. The
// service's answer covers both this run and the stored record, so the output can show a score of
// 500 next to a best of 900.
int Finish(const CommandContext& context, const StagePlayOptions& options)
{
    GameSession session(options.now);
    // Only a cleared run signs in first. With --failed the command goes straight to FinishStage,
    // so that path must not count on anything SignIn sets up.
    if (!options.failed)
    {
        session.SignIn();
    }
    StageFinishResult result;
    try
    {
        // The last argument means "cleared", the opposite of the command-line flag, hence the
        // negation.
        result = StageService::FinishStage(options.stageId, options.score, !options.failed);
    }
    catch (const StageServiceException& e)
    {
        throw CommandError(1, e.what());
    }
    session.FlushActionLogs();
    auto rewards = Json::array();
    std::string rewardText;
    for (const auto& reward : result.Rewards)
    {
        rewards.push_back(Json{{"itemType", ConvertUtility::ItemType2Str(reward.Type)}, {"amount", reward.Amount}});
        // The first reward brings its own line break and heading, later ones a comma: two rewards
        // give "\n  reward: X 5, Y 1". Without rewards the text stays empty and the line does not
        // appear.
        rewardText += fmt::format("{} {} {}", rewardText.empty() ? "\n  reward:" : ",",
                                  ConvertUtility::ItemType2Str(reward.Type), reward.Amount);
    }
    context.Print(Json{{"stageId", result.StageId},
                       {"score", result.Score},
                       {"star", result.Star},
                       {"isClear", result.IsClear},
                       {"isBestScore", result.IsBestScore},
                       {"bestScore", result.Record.Score},
                       {"bestStar", result.Record.Star},
                       {"everCleared", result.Record.IsClear != 0},
                       {"isFirstClear", result.IsFirstClear},
                       {"rewards", rewards}},
                  fmt::format("stage {} {} with {} ({} star{}){}\n  best: {} ({} star{}){}", result.StageId,
                              result.IsClear ? "cleared" : "failed", result.Score, result.Star,
                              result.Star == 1 ? "" : "s", result.IsBestScore ? ", a new best" : "",
                              result.Record.Score, result.Record.Star, result.Record.Star == 1 ? "" : "s",
                              rewardText));
    return 0;
}

// Parsing only stores the chosen handler in context.run; main calls it after the global options
// are applied. The callbacks hold the options through a shared pointer, because they outlive this
// function, but hold the context by reference, so it must live until the command has run.
void AddStagePlayCommands(CLI::App& app, CommandContext& context)
{
    auto options = std::make_shared<StagePlayOptions>();
    auto* stage =
        CommandGroup(app, "stage", "Stages: read, replay and simulate stage files; start and finish a stage");

    auto* start =
        stage->add_subcommand("start", "Start a stage of master data: spend a heart, print the stage record");
    start->add_option("STAGE_ID", options->stageId, "Stage id (table stage)")->required();
    start->add_option("--boost", options->boostItems,
                      "Boost item to use: Move3, Rainbow, Bomb or ScoreUp10 (repeatable)");
    start->add_option("--now", options->now, "The current time in Unix seconds (default: the clock)");
    start->callback([&context, options]
                    { context.run = [&context, options] { return Start(context, *options); }; });

    auto* finish = stage->add_subcommand("finish", "Record a finished stage as the game does");
    finish->add_option("STAGE_ID", options->stageId, "Stage id (table stage)")->required();
    // The score is required for failed runs too, and the check turns a negative one away during
    // parsing, before Finish is called.
    finish->add_option("--score", options->score, "Score of the run")
        ->required()
        ->check(CLI::NonNegativeNumber);
    finish->add_flag("--failed", options->failed,
                     "The run did not clear the stage (no stars, no StageClear log)");
    finish->add_option("--now", options->now, "The current time in Unix seconds (default: the clock)");
    finish->callback([&context, options]
                     { context.run = [&context, options] { return Finish(context, *options); }; });
}
} // namespace

// Built before main starts, so the function is known when main adds the commands. The render
// command registers under the same name, "stage", and asks CommandGroup for the same group.
static const Tessel::Cli::CommandRegistration registration{"stage", &AddStagePlayCommands};

} // namespace Tessel::Cli
