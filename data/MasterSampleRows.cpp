/*
 * Appends generated rows to the sources of four tables. AddTo seeds one Generator and lends it to
 * the four Add functions in a fixed order, so what a table gets also depends on the draws made for
 * the tables before it. Each function draws its values, has a RowBuilder lay them out in column
 * order and pushes the row onto the source's own "rows" array. Row ids restart at FirstId for each
 * table.
 */
#include "data/MasterSampleRows.h"

#include "data/MasterDataException.h"

#include <fmt/format.h>

#include <array>
#include <random>
#include <string_view>

namespace Tessel
{

namespace
{
using Json = nlohmann::json;

// How many rows each generated table gets.
constexpr int EventCount = 120;      // past events, three years of them
constexpr int MissionsPerEvent = 24; // 2,880 missions
constexpr int StoryChapters = 150;   // 150 × 20 story lines
constexpr int LinesPerChapter = 20;
constexpr int NgWordCount = 3000;
constexpr int ExpTableCount = 50; // 50 × 100 levels
constexpr int LevelsPerExpTable = 100;
constexpr int FirstExpTableId = 100;

// A list's length is the modulus of a draw and its order decides which entry is hit, so adding or
// moving an entry changes the rows that an existing seed gives.
constexpr std::array<std::string_view, 16> Names{
    "Mochi",  "Pip",    "Bramble", "Aurora", "Clover", "Tofu",   "Juniper", "Biscuit",
    "Nimbus", "Pebble", "Saffron", "Willow", "Maple",  "Sprout", "Hazel",   "Dumpling"};
constexpr std::array<std::string_view, 14> Places{
    "the meadow",    "the old bridge", "the bakery",      "the lighthouse", "the orchard",
    "the tea house", "the snowy pass", "the harbour",     "the greenhouse", "the night market",
    "the library",   "the pond",       "the clock tower", "the dunes"};
constexpr std::array<std::string_view, 14> Things{"lantern", "map",     "kite",  "cake",        "music box",
                                                  "seed",    "shell",   "scarf", "letter",      "compass",
                                                  "teapot",  "blanket", "bell",  "jar of honey"};
constexpr std::array<std::string_view, 12> Moods{"sleepy", "cheerful", "curious", "shy",  "proud",  "hungry",
                                                 "brave",  "puzzled",  "excited", "calm", "grumpy", "giddy"};
constexpr std::array<std::string_view, 10> Seasons{
    "Spring Picnic",  "Summer Festival", "Moon Viewing", "Harvest Fair",  "Snow Lantern",
    "Cherry Blossom", "Starry Night",    "Rainy Day",    "Autumn Leaves", "New Year"};
constexpr std::array<std::string_view, 4> MissionKeys{"login", "stage_play", "stage_clear", "gacha_fluffer"};
constexpr std::array<std::string_view, 20> Syllables{"ba", "ko", "zu", "ri", "ne", "ga", "to",
                                                     "mi", "xa", "vo", "du", "ke", "pa", "shi",
                                                     "ro", "fu", "je", "ny", "qo", "wi"};

class Generator
{
public:
    explicit Generator(std::uint32_t seed) : _random(seed) {}

    // 0 .. count-1, by a plain modulo: the standard distributions differ between standard
    // libraries, the sequence of mt19937 does not.
    std::size_t Below(std::size_t count) { return _random() % count; }
    template <class T, std::size_t N> T Pick(const std::array<T, N>& items) { return items[Below(N)]; }

private:
    std::mt19937 _random;
};

Json ValueOf(const ColumnValue& value)
{
    // Parentheses rather than braces: nlohmann::json may turn Json{v} into an array holding v.
    return std::visit([](const auto& v) { return Json(v); }, value);
}

// Builds rows in the table's column order; columns not given hold their default.
class RowBuilder
{
public:
    explicit RowBuilder(const TableMeta& meta) : _meta(meta) {}

    // The lookup goes from the table's columns to the given values, so a key in values that names
    // no column is dropped without an error. The id takes column 0, so the loop starts at 1.
    Json Row(std::int32_t id, const Json& values) const
    {
        auto row = Json::array({id});
        for (int index = 1; index < _meta.ColumnCount(); ++index)
        {
            const auto found = values.find(std::string(_meta.ColumnName(index)));
            row.push_back(found != values.end() ? *found : ValueOf(_meta.ColumnDefault(index)));
        }
        return row;
    }

private:
    const TableMeta& _meta;
};

// Date(2021, 1, 7, "23:59:59") gives "2021-01-07 23:59:59". Whether the day exists is not checked,
// so callers must pass a real one.
std::string Date(int year, int month, int day, std::string_view time)
{
    return fmt::format("{:04}-{:02}-{:02} {}", year, month, day, time);
}

// Adds 3,000 story lines and three texts for each of the 120 events, 3,360 rows in all. The id
// advances through the reference.
void AddWords(Generator& random, std::int32_t& id, const RowBuilder& rows, Json& out)
{
    for (int chapter = 1; chapter <= StoryChapters; ++chapter)
    {
        for (int line = 1; line <= LinesPerChapter; ++line)
        {
            const auto text = fmt::format(
                "{} felt {} after finding a {} near {}. \"Shall we take it to {}?\"", random.Pick(Names),
                random.Pick(Moods), random.Pick(Things), random.Pick(Places), random.Pick(Places));
            out.push_back(rows.Row(
                id++, {{"keyword", fmt::format("story_{:03}_line_{:02}", chapter, line)}, {"text", text}}));
        }
    }
    for (int event = 0; event < EventCount; ++event)
    {
        const auto prefix = fmt::format("event_{:03}", event + 1);
        // Drawn once per event, so the title and the description speak of the same season.
        const auto season = random.Pick(Seasons);
        // Integer division gives 40 events a year: event 39 is still 2021, event 40 is 2022 and
        // the last, 119, is 2023. AddMissions uses the same formula for its dates, so change both
        // together.
        out.push_back(rows.Row(id++, {{"keyword", prefix + "_title"},
                                      {"text", fmt::format("{} {}", season, 2021 + event / 40)}}));
        out.push_back(rows.Row(
            id++,
            {{"keyword", prefix + "_description"},
             {"text", fmt::format("Join {} at {} for the {}! Clear stages to collect every {}.",
                                  random.Pick(Names), random.Pick(Places), season, random.Pick(Things))}}));
        out.push_back(rows.Row(id++, {{"keyword", prefix + "_reward_notice"},
                                      {"text", "The event rewards have been sent to your gift box."}}));
    }
}

void AddNgWords(Generator& random, std::int32_t& id, const RowBuilder& rows, Json& out)
{
    for (int word = 0; word < NgWordCount; ++word)
    {
        // Four syllables and the running number: distinct, and not a word of any language.
        std::string text;
        for (int syllable = 0; syllable < 4; ++syllable)
        {
            text += random.Pick(Syllables);
        }
        // No syllable holds a digit, so the number at the end keeps two words apart even when
        // their four syllables are the same.
        out.push_back(rows.Row(id++, {{"word", fmt::format("{}{}", text, word)}}));
    }
}

void AddMissions(Generator& random, std::int32_t& id, const RowBuilder& rows, Json& out)
{
    for (int event = 0; event < EventCount; ++event)
    {
        // Events of a week each, three a quarter, all over before 2024.
        const int year = 2021 + event / 40;
        // Multiplying before dividing spreads 40 events over twelve months: event 3 gives 36 / 40
        // = 0 and stays in January, event 4 gives 48 / 40 = 1 and moves to February, event 39
        // gives 11 and lands in December.
        const int month = 1 + (event % 40) * 12 / 40;
        // Start days are 1, 10 or 19, so the end six days later is the 25th at the latest, a day
        // that every month has.
        const int day = 1 + (event % 3) * 9;
        const int eventId = MasterSampleRows::FirstId + event;
        for (int mission = 0; mission < MissionsPerEvent; ++mission)
        {
            const auto key = random.Pick(MissionKeys);
            // The factor widens the range for later missions: the first asks for 1 to 10, the last
            // for 1 to 217 (1 + 9 × 24).
            const int count = 1 + static_cast<int>(random.Below(10)) * (mission + 1);
            const bool isMoney = random.Below(2) == 0;
            // The id is read several times in this row, so it advances after the push. Missions
            // after an event's first name the row before them as unlock_mission_id: 100001 names
            // 100000, while 100024 opens the second event with 0 again.
            out.push_back(
                rows.Row(id, {{"mission_id", id},
                              {"mission_type", "Event"},
                              {"unlock_mission_id", mission == 0 ? 0 : id - 1},
                              {"category_id", 3},
                              {"title", fmt::format("{}: {} {} times", random.Pick(Seasons), key, count)},
                              {"event_id", eventId},
                              {"mission_key", key},
                              {"count_type", "Total"},
                              {"clear_count", count},
                              {"item_type", isMoney ? "Money" : "BoostItem"},
                              {"item_id_01", isMoney ? 0 : 1},
                              {"item_val", isMoney ? 50 * (1 + mission % 5) : 1},
                              {"start_date", Date(year, month, day, "00:00:00")},
                              {"end_date", Date(year, month, day + 6, "23:59:59")},
                              {"image_name", fmt::format("mission_{}", key)}}));
            ++id;
        }
    }
}

void AddExpTables(Generator& random, std::int32_t& id, const RowBuilder& rows, Json& out)
{
    for (int table = 0; table < ExpTableCount; ++table)
    {
        // A curve that grows a little faster than linearly, steeper for later tables.
        const int base = 40 + static_cast<int>(random.Below(40));
        for (int level = 1; level <= LevelsPerExpTable; ++level)
        {
            // With a base of 40 in the first table, level 2 needs 80 + 4 = 84. The largest
            // possible value, level 100 of the last table with a base of 79, is 7,900 + 500,000 =
            // 507,900, well inside a 32-bit integer.
            out.push_back(
                rows.Row(id++, {{"exp_table_id", FirstExpTableId + table},
                                {"level", level},
                                {"need_exp", level == 1 ? 0 : base * level + level * level * (table + 1)}}));
        }
    }
}
} // namespace

void MasterSampleRows::AddTo(std::map<std::string, nlohmann::json>& sources) const
{
    Generator random(_seed);
    const auto add = [&](const TableMeta& meta, auto generate)
    {
        const auto source = sources.find(std::string(meta.TableName()));
        // The object test has to come before operator[], which throws for a key on an array, text
        // or number. On an object without "rows" it inserts a null, which then fails the array
        // test.
        if (source == sources.end() || !source->second.is_object() || !source->second["rows"].is_array())
        {
            return; // refused by the packer with its reason
        }
        auto& rows = source->second["rows"];
        for (const auto& row : rows)
        {
            // The shape is tested before the id is read; a row without an integer in first place
            // is passed over here.
            if (row.is_array() && !row.empty() && row[0].is_number_integer() &&
                row[0].get<long long>() >= FirstId)
            {
                throw MasterDataException(
                    fmt::format("{}: the hand-written row {} takes an id of the generated rows ({} and up)",
                                source->first, row[0].dump(), FirstId));
            }
        }
        std::int32_t id = FirstId;
        generate(random, id, RowBuilder(meta), rows);
    };
    add(_metas.For<WordEntity>(), AddWords);
    add(_metas.For<NgWordEntity>(), AddNgWords);
    add(_metas.For<MissionEntity>(), AddMissions);
    add(_metas.For<FlufferExpTableEntity>(), AddExpTables);
}

} // namespace Tessel
