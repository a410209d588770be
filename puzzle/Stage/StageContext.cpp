/*
 * Builds the sample tuning values and lays a JSON file over them, section by section. Read starts
 * from Defaults, so a section the file leaves out keeps its sample values; "parameters" merges key
 * by key, while each list section replaces its list outright. Bad input ends in a PuzzleException
 * before anything is returned, so a caller gets no half-read context. The finished context then
 * supplies a game's data and answers the master data queries.
 */
#include "puzzle/Stage/StageContext.h"

#include "puzzle/InGameParameter.h"
#include "puzzle/PuzzleException.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Tessel
{

namespace
{
using Json = nlohmann::json;

// Hands the value back when ok holds, so a check and the read that relies on it fit in one
// expression.
const Json& Expect(const Json& value, bool ok, const char* what)
{
    if (!ok)
    {
        throw PuzzleException(fmt::format("context file: {}", what));
    }
    return value;
}

// Takes JSON integers only: 5 passes, while 5.0 and "5" throw. The stage file reader is looser and
// accepts "5".
int ReadInt(const Json& value, const char* what)
{
    return Expect(value, value.is_number_integer(), what).get<int>();
}
} // namespace

StageContext StageContext::Defaults()
{
    StageContext context;
    context.Parameters = {
        {std::string(InGameParameter::LinkScoreRate), 10.0f},
        {std::string(InGameParameter::LinkScoreChainMax), 10.0f},
        {std::string(InGameParameter::SpecialScoreBase), 1.0f},
        {std::string(InGameParameter::SkillScoreBase), 1.0f},
        {std::string(InGameParameter::HelperItemScoreBase), 1.0f},
        {std::string(InGameParameter::MovesScoreRate), 2.0f},
        {std::string(InGameParameter::MovesScoreIntercept), 100.0f},
        {std::string(InGameParameter::CautionMoves), 5.0f},
        {std::string(InGameParameter::RewardMoney), 10.0f},
    };
    // The running index numbers the rows 1 to 26: two each for OneLine, Cross and Bomb, then
    // twenty for Rainbow. Chains shorter than 5 or longer than 30 have no row.
    int index = 1;
    auto add = [&context, &index](int count, const char* type) {
        context.SpecialLink.push_back({index++, count, type});
    };
    add(5, "OneLine");
    add(6, "OneLine");
    add(7, "Cross");
    add(8, "Cross");
    add(9, "Bomb");
    add(10, "Bomb");
    for (int count = 11; count <= 30; ++count)
    {
        add(count, "Rainbow");
    }
    context.Party = {30, 30, 40};
    context.ScoreThresholds = {3000, 6000, 9000};
    return context;
}

StageContext StageContext::Read(std::string_view jsonText)
{
    Json document;
    try
    {
        document = Json::parse(jsonText);
    }
    catch (const Json::exception& e)
    {
        // Parser errors are rethrown so that callers handle one exception type for bad syntax and
        // bad content.
        throw PuzzleException(fmt::format("context file is not valid JSON: {}", e.what()));
    }
    Expect(document, document.is_object(), "must hold one JSON object");

    auto context = Defaults();
    if (auto it = document.find("parameters"); it != document.end())
    {
        Expect(*it, it->is_object(), "\"parameters\" must be an object of numbers");
        for (const auto& [key, value] : it->items())
        {
            // A key from the defaults is overwritten and any other key is added, with no check
            // against the known names.
            context.Parameters[key] =
                Expect(value, value.is_number(), "a parameter must be a number").get<float>();
        }
    }
    if (auto it = document.find("specialLink"); it != document.end())
    {
        Expect(*it, it->is_array(), "\"specialLink\" must be an array of rows");
        // The sample rows go first, so the file's table stands alone; an empty array leaves an
        // empty table.
        context.SpecialLink.clear();
        int index = 1;
        for (const auto& row : *it)
        {
            // The order of the tests matters: row is const, and operator[] on a const object
            // requires the key to exist, so contains must come before row["type"].
            Expect(row,
                   row.is_object() && row.contains("count") && row.contains("type") &&
                       row["type"].is_string(),
                   "a specialLink row needs \"count\" and \"type\"");
            context.SpecialLink.push_back({index++,
                                           ReadInt(row["count"], "a specialLink count must be an integer"),
                                           row["type"].get<std::string>()});
        }
    }
    if (auto it = document.find("party"); it != document.end())
    {
        Expect(*it, it->is_array(), "\"party\" must be an array of powers");
        context.Party.clear();
        for (const auto& power : *it)
        {
            context.Party.push_back(ReadInt(power, "a party power must be an integer"));
        }
    }
    if (auto it = document.find("boostItems"); it != document.end())
    {
        Expect(*it, it->is_array(), "\"boostItems\" must be an array of names");
        context.BoostItems.clear();
        for (const auto& name : *it)
        {
            auto text = Expect(name, name.is_string(), "a boost item must be a name").get<std::string>();
            auto item = ParseEnum<BoostItemType>(text);
            if (!item)
            {
                // An unknown name stops the read instead of being skipped.
                throw PuzzleException(fmt::format("context file: unknown boost item \"{}\"", text));
            }
            context.BoostItems.push_back(*item);
        }
    }
    if (auto it = document.find("scoreThresholds"); it != document.end())
    {
        // Exactly three are required because FindStageDetail uses the indexes 0 to 2.
        Expect(*it, it->is_array() && it->size() == 3, "\"scoreThresholds\" must be [bronze, silver, gold]");
        context.ScoreThresholds.clear();
        for (const auto& score : *it)
        {
            context.ScoreThresholds.push_back(ReadInt(score, "a score threshold must be an integer"));
        }
    }
    return context;
}

InGameData StageContext::MakeInGameData(std::string jsonPath) const
{
    std::vector<FlufferData> party;
    for (int power : Party)
    {
        // Only the power is set; the member's other fields keep their defaults.
        FlufferData member;
        member.Power = power;
        party.push_back(std::move(member));
    }
    return InGameData(std::move(jsonPath), std::move(party), BoostItems, Parameters);
}

std::optional<StageDetailRow> StageContext::FindStageDetail(const std::string& jsonPath) const
{
    // The list is a public field that code can fill with any number of entries, so the size is
    // checked again before indexing.
    if (ScoreThresholds.size() != 3)
    {
        return std::nullopt;
    }
    return StageDetailRow{1, jsonPath, ScoreThresholds[0], ScoreThresholds[1], ScoreThresholds[2]};
}

} // namespace Tessel
