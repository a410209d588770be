// tessel db: prepares the local database and shows its tables and rows.

#include "CommandContext.h"

#include "data/DataModel.h"
#include "data/EncryptKeyProvider.h"

#include <fmt/format.h>

#include <memory>

namespace Tessel::Cli
{

namespace
{
// The separator goes in front of each name after the first, so the result has no trailing comma.
// An empty list gives an empty string.
std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const auto& name : names)
    {
        joined += joined.empty() ? "" : ", ";
        joined += name;
    }
    return joined;
}

// ConnectDB() does the creating and upgrading; the rest turns its report into output. Unresolved
// player tables end the command with exit code 1, and then none of the other changes are printed.
int Init(const CommandContext& context)
{
    auto& model = DataModel::Instance();
    auto report = model.ConnectDB();
    // Counted before Close(), while the model is still connected. Closing ahead of the check below
    // means the error path leaves no open database either.
    const auto tableCount = model.Metas().All().size();
    model.Close();
    if (!report.Unresolved.empty())
    {
        throw CommandError(1, "player tables whose columns differ in a way adding columns cannot resolve: " +
                                  JoinNames(report.Unresolved));
    }
    nlohmann::ordered_json document{
        {"created", report.Created},
        {"upgraded", report.Upgraded},
        {"recreated", report.Recreated},
        {"tables", tableCount},
    };
    std::string text = fmt::format("database {}\n", DBConfigProvider::DBPath().string());
    // The colon and the names appear only when there are some: two tables give "created 2 tables:
    // a, b", none gives "created 0 tables". The upgraded line works the same way, while the
    // recreated line is dropped when empty.
    text += fmt::format("created {} tables{}{}\n", report.Created.size(), report.Created.empty() ? "" : ": ",
                        JoinNames(report.Created));
    text += fmt::format("upgraded {} tables{}{}\n", report.Upgraded.size(),
                        report.Upgraded.empty() ? "" : ": ", JoinNames(report.Upgraded));
    if (!report.Recreated.empty())
    {
        text += fmt::format("recreated {} master tables, to be downloaded again: {}\n",
                            report.Recreated.size(), JoinNames(report.Recreated));
    }
    text += fmt::format("{} tables ready", tableCount);
    context.Print(document, text);
    return 0;
}

// The database as it is, read only: inspecting it neither creates nor changes anything.
void OpenExisting(EntityStore& store, TableMetas& metas)
{
    const auto path = DBConfigProvider::DBPath();
    // Checked before opening, so a missing file gives a hint to run init instead of an error from
    // the store.
    if (!std::filesystem::exists(path))
    {
        throw CommandError(1, fmt::format("no database at {}; run `tessel db init` first", path.string()));
    }
    store.Open(path, DBConfigProvider(true, false, true), EncryptKeyProvider().ProvideEncryptKey(),
               OpenMode::ReadOnly);
    // Has to follow Open(), because the table descriptions are bound to the context of the opened
    // store. Callers then pass them back to that same store.
    metas.BindAll(store.RuntimeContext());
}

// Goes through the tables the program knows, not those found in the file. A known table missing
// from the database is still listed, with null rows in JSON and "missing" in the text.
int Tables(const CommandContext& context)
{
    // Declared before `metas`, so it is destroyed after it and outlives the descriptions bound to
    // its context.
    EntityStore store;
    TableMetas metas;
    OpenExisting(store, metas);
    auto document = nlohmann::ordered_json::array();
    std::string text;
    for (const auto* meta : metas.All())
    {
        std::string name(meta->TableName());
        if (store.HasTable(*meta))
        {
            auto rows = store.CountRows(*meta);
            document.push_back({{"name", name}, {"rows", rows}});
            // Names are padded to 36 characters so the counts line up; a longer name is not cut
            // and just pushes its count to the right.
            text += fmt::format("{:<36} {}\n", name, rows);
        }
        else
        {
            document.push_back({{"name", name}, {"rows", nullptr}});
            text += fmt::format("{:<36} missing\n", name);
        }
    }
    context.Print(document, text);
    return 0;
}

// Converts whichever alternative the value holds, so numbers and booleans keep their JSON types
// instead of becoming strings.
nlohmann::ordered_json ToJson(const ColumnValue& value)
{
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

// One line per row: tabs, newlines and backslashes inside a value are escaped.
std::string ToText(const ColumnValue& value)
{
    // Strings are handled apart from ToJson().dump(), which would put them in quotes.
    if (const auto* text = std::get_if<std::string>(&value))
    {
        std::string escaped;
        for (char c : *text)
        {
            // The backslash is escaped as well, so the output can be read back without doubt: a
            // real tab becomes \t, while a backslash followed by a t in the value becomes \\t.
            switch (c)
            {
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                escaped += c;
            }
        }
        return escaped;
    }
    if (const auto* flag = std::get_if<bool>(&value))
    {
        return *flag ? "true" : "false";
    }
    // The remaining alternatives are printed in their JSON form.
    return ToJson(value).dump();
}

// Prints a header line with the column names and then one tab-separated line per row. With --json
// each row becomes an object keyed by column name.
int Dump(const CommandContext& context, const std::string& tableName)
{
    EntityStore store;
    TableMetas metas;
    OpenExisting(store, metas);
    // Two separate checks: a name the program does not know points to the table list, while a
    // known table not yet in the database points to init.
    const auto* meta = metas.Find(tableName);
    if (!meta)
    {
        throw CommandError(1, fmt::format("unknown table \"{}\"; `tessel db tables` lists them", tableName));
    }
    if (!store.HasTable(*meta))
    {
        throw CommandError(1,
                           fmt::format("table {} is not in the database; run `tessel db init`", tableName));
    }
    auto document = nlohmann::ordered_json::array();
    std::string text;
    for (int index = 0; index < meta->ColumnCount(); ++index)
    {
        text += fmt::format("{}{}", index ? "\t" : "", meta->ColumnName(index));
    }
    text += '\n';
    // Values are matched to columns by position, so SelectValues() has to return them in the
    // column order of `meta`.
    for (const auto& values : store.SelectValues(*meta))
    {
        auto row = nlohmann::ordered_json::object();
        for (std::size_t index = 0; index < values.size(); ++index)
        {
            // ordered_json keeps the order of insertion, so the keys of a row follow the columns
            // of the table.
            row[std::string(meta->ColumnName(static_cast<int>(index)))] = ToJson(values[index]);
            text += fmt::format("{}{}", index ? "\t" : "", ToText(values[index]));
        }
        text += '\n';
        document.push_back(std::move(row));
    }
    context.Print(document, text);
    return 0;
}

void AddDatabaseCommands(CLI::App& app, CommandContext& context)
{
    // Adds the group directly instead of through CommandGroup(), so another file that offers `db`
    // commands could not add the group the same way without clashing over the name.
    auto* db = app.add_subcommand("db", "The local database: prepare it, list its tables, dump a table");
    db->require_subcommand(1);

    db->add_subcommand("init", "Open or create the database and create or upgrade every table")
        ->callback([&context] { context.run = [&context] { return Init(context); }; });
    db->add_subcommand("tables", "List every table with its row count")
        ->callback([&context] { context.run = [&context] { return Tables(context); }; });

    auto* dump = db->add_subcommand("dump", "Print the rows of a table");
    // Shared so that the parsed name is still there when the stored action runs, after this
    // function has returned.
    auto table = std::make_shared<std::string>();
    dump->add_option("TABLE", *table, "Table name, e.g. player_info")->required();
    dump->callback([&context, table] { context.run = [&context, table] { return Dump(context, *table); }; });
}
} // namespace

// AddNamed selects groups by this name, so it has to equal the subcommand name
// AddDatabaseCommands() makes; otherwise `tessel db` would not get its commands built.
static const Tessel::Cli::CommandRegistration registration{"db", &AddDatabaseCommands};

} // namespace Tessel::Cli
