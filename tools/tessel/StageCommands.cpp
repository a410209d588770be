// tessel stage: reads, replays and simulates stage files without a screen.

#include "CommandContext.h"
#include "StageFiles.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/PuzzleException.h"
#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Simulation/StageRunner.h"
#include "puzzle/Stage/StageJsonReader.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <fstream>
#include <iostream>
#include <memory>
#include <numeric>
#include <functional>
#include <sstream>

#include <unistd.h>

namespace Tessel::Cli
{

namespace
{
using Json = nlohmann::ordered_json;

// Reads stage files and either prints their contents, replays given moves or plays whole games
// with a bot to measure difficulty. Check needs just the JSON reader, while Replay and Simulate
// build StageRunner objects under a FrameLoop and seed the random generator before the first one.
// Replay turns the field after each move into JSON and derives the text from that JSON. Simulate
// gives each game a new runner and lets a player choose chains until the stage ends or gets stuck,
// then sums up the games. A PuzzleException from reading or building a stage becomes a
// CommandError that names the file.
struct StageOptions
{
    // Bound by check and replay; simulate leaves it empty and fills the list below instead.
    std::string file;
    // simulate: one or more stage files.
    std::vector<std::string> files;
    // Path of the moves file, which is also put in front of the message when a move throws.
    std::string moves;
    std::string context;
    // Being optional, it tells "--seed 0" from no seed at all: the first resets the generator, the
    // second leaves it alone.
    std::optional<std::uint32_t> seed;
    int games = 100;
    // simulate: which player ("lookahead", "montecarlo", "greedy"), its rollout budget per
    // move, and whether the greedy player plays the same games beside it.
    std::string bot = "lookahead";
    int rollouts = 24;
    bool compareGreedy = false;
};

// The player of a simulation: the chain it plays on the board.
using ChainChooser = std::function<std::vector<FieldCell>(const FieldPresenter&)>;

// The bot name is a parameter of its own, apart from options.bot, so that a comparison can ask for
// the greedy player with otherwise equal options. Names other than "greedy" and "montecarlo" get
// the default settings.
ChainChooser MakePlayer(const std::string& bot, const StageOptions& options)
{
    if (bot == "greedy")
    {
        return [](const FieldPresenter& field) { return StageBot::LongestChain(field); };
    }
    auto settings = bot == "montecarlo" ? StageBot::MonteCarlo(options.rollouts) : StageBot::Settings{};
    // A std::function must be copyable, so the bot sits behind a shared_ptr and copies of the
    // player go on using the same bot. It is kept for all games of a simulation. Without a seed it
    // starts from 0.
    auto player = std::make_shared<StageBot>(options.seed.value_or(0), settings);
    return [player](const FieldPresenter& field) { return player->ChooseChain(field); };
}

// An empty path means that no --context was given and yields the defaults. A context that cannot
// be parsed is reported with its path and exit code 1.
StageContext ReadContext(const StageOptions& options)
{
    if (options.context.empty())
    {
        return StageContext::Defaults();
    }
    try
    {
        return StageContext::Read(ReadText(options.context, "context file"));
    }
    catch (const PuzzleException& e)
    {
        throw CommandError(1, fmt::format("{}: {}", options.context, e.what()));
    }
}

// Has to run before a StageRunner is built, so that random draws made while building also follow
// the seed. Without a seed the generator keeps its present state.
void SeedRandom(const StageOptions& options)
{
    if (options.seed)
    {
        Engine::Random::InitState(*options.seed);
    }
}

std::unique_ptr<StageRunner> BuildStage(const StageOptions& options, const StageContext& context)
{
    // Read outside the try block, because the handler below is meant for errors in the stage's
    // content.
    auto text = ReadText(options.file, "stage file");
    try
    {
        return std::make_unique<StageRunner>(text, context, options.file);
    }
    catch (const PuzzleException& e)
    {
        throw CommandError(1, fmt::format("{}: {}", options.file, e.what()));
    }
}

Json LayerJson(const FieldLayer& layer)
{
    Json json = Json::object();
    for (const auto& [line, rows] : layer)
    {
        Json cells = Json::object();
        for (const auto& [row, value] : rows)
        {
            cells[std::to_string(row)] = value;
        }
        json[std::to_string(line)] = cells;
    }
    return json;
}

// Shows the stage as the reader understands it, without building a runner or playing.
// ReadFieldPieces must succeed first, as the accessors used afterwards report what it read.
int Check(const CommandContext& context, const StageOptions& options)
{
    auto text = ReadText(options.file, "stage file");
    StageJsonReader reader;
    try
    {
        reader.ReadFieldPieces(text);
    }
    catch (const PuzzleException& e)
    {
        throw CommandError(1, fmt::format("{}: {}", options.file, e.what()));
    }
    Json missions = Json::object();
    std::string goals;
    for (const auto& [condition, count] : reader.MissionDic())
    {
        missions[EnumName(condition)] = count;
        goals += fmt::format("{}{} {}", goals.empty() ? "" : ", ", EnumName(condition), count);
    }
    Json kinds = Json::array();
    std::string kindNames;
    for (auto type : reader.CreatePieceTypeList())
    {
        kinds.push_back(EnumName(type));
        kindNames += (kindNames.empty() ? "" : ", ") + EnumName(type);
    }
    // A braced list whose elements are all pairs starting with a string becomes a JSON object.
    // ordered_json then keeps the keys in the order written here.
    Json document{
        {"missions", missions},
        {"moves", reader.Moves()},
        {"createLine", reader.CreateLineList()},
        {"createPieceType", kinds},
        {"fieldPieces", LayerJson(reader.FieldPieces())},
        {"gimmicks", LayerJson(reader.Gimmicks())},
        {"blockLineRights", LayerJson(reader.BlockLineRights())},
        {"blockLineBottoms", LayerJson(reader.BlockLineBottoms())},
        {"gimmickCounts", LayerJson(reader.GimmickCounts())},
        {"beltConveyors", LayerJson(reader.BeltConveyors())},
    };
    // Lines may hold different numbers of cells, so the summary gives the largest: lines with 7, 9
    // and 8 cells are reported as 9 rows.
    std::size_t rows = 0;
    for (const auto& [line, cells] : reader.FieldPieces())
    {
        rows = std::max(rows, cells.size());
    }
    std::string lines;
    for (int line : reader.CreateLineList())
    {
        lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    }
    context.Print(document, fmt::format("{}: {} lines × {} rows, {} moves\n  goals: {}\n  new pieces: {}\n"
                                        "  generator lines: {}\n  walls: {}, conveyors: {}",
                                        options.file, reader.FieldPieces().size(), rows, reader.Moves(),
                                        goals, kindNames, lines.empty() ? "none" : lines,
                                        reader.HasBlockLine(BlockLineType::Unbreakable) ||
                                                reader.HasBlockLine(BlockLineType::Breakable)
                                            ? "yes"
                                            : "no",
                                        reader.HasBeltConveyor() ? "yes" : "no"));
    return 0;
}

// The default branch takes Playing and any value added later, so a new result would read as
// "playing" until it gets its own case.
const char* StateName(StageResult result)
{
    switch (result)
    {
    case StageResult::Cleared:
        return "cleared";
    case StageResult::Failed:
        return "failed";
    default:
        return "playing";
    }
}

// Takes a snapshot of the field after a move. The board is an array of lines, each an array of
// piece types by row, so board[line][row] addresses a cell. MoveText reads these same keys, so
// renaming one means changing both.
Json MoveReport(const FieldPresenter& field, bool accepted)
{
    Json board = Json::array();
    Json boxes = Json::object();
    for (int line = 0; line < static_cast<int>(field.Lines().size()); ++line)
    {
        Json cells = Json::array();
        for (const auto& piece : field.Lines()[line]->Pieces())
        {
            if (!piece)
            {
                // The null holds the place of an empty cell. Skipping it would shift later pieces
                // to lower rows and give wrong keys in boxes.
                cells.push_back(nullptr);
                continue;
            }
            cells.push_back(static_cast<int>(piece->Type()));
            if (auto box = dynamic_cast<const IBoxPiecePresenter*>(piece.get()))
            {
                boxes[fmt::format("{},{}", line, cells.size() - 1)] =
                    static_cast<int>(box->ContainPieceType());
            }
        }
        board.push_back(cells);
    }
    Json missions = Json::object();
    for (const auto& [condition, count] : field.Missions().Missions())
    {
        missions[EnumName(condition)] = field.Missions().Remaining(condition);
    }
    return Json{{"accepted", accepted},
                {"board", board},
                {"boxes", boxes},
                {"movesLeft", field.UI().MovesCount()},
                {"score", field.Score().Score().Value()},
                {"missions", missions},
                {"state", StateName(field.Result())}};
}

// Works from the JSON report and not from the field, so text and JSON output agree. The number is
// the move's position counted from 1.
std::string MoveText(int number, const Json& report)
{
    std::string text =
        fmt::format("move {}: {}, {} moves left, score {}, {}\n", number,
                    report["accepted"].get<bool>() ? "accepted" : "rejected", report["movesLeft"].get<int>(),
                    report["score"].get<int>(), report["state"].get<std::string>());
    std::string goals;
    for (const auto& [name, remaining] : report["missions"].items())
    {
        goals += fmt::format("{}{} {}", goals.empty() ? "" : ", ", name, remaining.get<int>());
    }
    text += "  goals left: " + goals + "\n";
    const auto& board = report["board"];
    std::size_t rows = 0;
    for (const auto& line : board)
    {
        rows = std::max(rows, line.size());
    }
    // Rows are printed from the highest down, which puts row 0 at the bottom, and each line
    // becomes a column. The decrement inside the condition lets the unsigned counter stop
    // properly: with 3 rows the body sees 2, 1, 0.
    for (std::size_t row = rows; row-- > 0;)
    {
        text += " ";
        for (const auto& line : board)
        {
            // Each case is five characters wide to keep the columns aligned. Blanks mean that the
            // line has no such row, a dot means an existing but empty cell.
            text += row >= line.size()    ? "     "
                    : line[row].is_null() ? "    ."
                                          : fmt::format("{:5}", line[row].get<int>());
        }
        text += "\n";
    }
    return text;
}

// Plays the moves in order on one stage, so each report builds on the moves before it. A rejected
// move is reported and the replay goes on, whereas an exception ends it. Printing comes after the
// loop, so in that case no reports are printed.
int Replay(const CommandContext& context, const StageOptions& options)
{
    // Declared first and so destroyed last, which keeps the loop alive for as long as the stage
    // exists.
    Engine::FrameLoop loop;
    auto stageContext = ReadContext(options);
    auto moves = ReadMoves(options.moves);
    SeedRandom(options);
    auto stage = BuildStage(options, stageContext);
    Json reports = Json::array();
    std::string text;
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        bool accepted = false;
        try
        {
            accepted = stage->Play(moves[i]);
        }
        catch (const std::exception& e)
        {
            // The index is counted from 1 here, the same numbering as in the printed moves.
            throw CommandError(1, fmt::format("{}: move {}: {}", options.moves, i + 1, e.what()));
        }
        auto report = MoveReport(stage->Field(), accepted);
        text += MoveText(static_cast<int>(i + 1), report);
        reports.push_back(std::move(report));
    }
    context.Print(reports, text.empty() ? "no moves" : text);
    return 0;
}

// Interpolates linearly between the two nearest sorted values; q must lie between 0 and 1. For 10,
// 20, 30, 40 and q = 0.25 the position is 0.75, which gives 10 + 0.75 * 10 = 17.5. An empty list
// gives 0. The vector is taken by value because it is sorted here, while callers keep theirs in
// game order.
double Quantile(std::vector<int> values, double q)
{
    if (values.empty())
    {
        return 0;
    }
    std::sort(values.begin(), values.end());
    double position = q * static_cast<double>(values.size() - 1);
    auto below = static_cast<std::size_t>(position);
    // Capped at the last index, so q = 1 or a single value does not read past the end.
    auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - static_cast<double>(below)) * (values[above] - values[below]);
}

double Mean(const std::vector<int>& values)
{
    // The start value 0.0 makes the sum a double; an int start would add in int, where many large
    // scores could overflow.
    return values.empty()
               ? 0
               : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// How far each goal came: the share of its count that was met, at most 1.
std::map<std::string, double> GoalProgress(const FieldPresenter& field)
{
    std::map<std::string, double> progress;
    for (const auto& [condition, count] : field.Missions().Missions())
    {
        // With a count of 20 and 5 remaining the share is 1 - 5/20 = 0.75. A count of 0 or less is
        // taken as met, which also avoids dividing by zero. The clamp below keeps the share in
        // range if more remains than the count or less than nothing.
        double met =
            count > 0 ? 1.0 - static_cast<double>(field.Missions().Remaining(condition)) / count : 1.0;
        progress[EnumName(condition)] = std::clamp(met, 0.0, 1.0);
    }
    return progress;
}

// Gives null for an empty list, where Quantile would give 0, so that "no clears" cannot be
// mistaken for clears in zero moves.
Json Spread(const std::vector<int>& values)
{
    if (values.empty())
    {
        return nullptr;
    }
    return Json{{"median", Quantile(values, 0.5)},
                {"q1", Quantile(values, 0.25)},
                {"q3", Quantile(values, 0.75)},
                {"min", *std::min_element(values.begin(), values.end())},
                {"max", *std::max_element(values.begin(), values.end())}};
}

// Carries both forms of one result, so that a comparison or a list of stages can extend them
// before anything is printed.
struct SimulationReport
{
    Json document;
    std::string text;
};

// The games of one stage; the board's generator and the bot start from the seed, so a
// stage reports the same whatever else is simulated with it.
SimulationReport SimulateStage(const CommandContext& context, const StageOptions& options,
                               const StageContext& stageContext, const std::string& file, const std::string& bot)
{
    // The file is read once and its text is reused to build the stage of each game.
    auto stageText = ReadText(file, "stage file");
    // Seeded once for the whole series and not per game: the games differ from one another, yet
    // the series can be repeated with the same seed.
    SeedRandom(options);
    auto player = MakePlayer(bot, options);
    std::vector<int> scores;
    std::vector<int> movesUsed;
    std::vector<int> movesOnClears;
    // Sum of progress per goal over the failed games; it is divided by their number after the
    // loop.
    std::map<std::string, double> failedProgress;
    int cleared = 0;
    int failed = 0;
    int stuck = 0;
    auto start = std::chrono::steady_clock::now();
    // A progress line on a terminal while games run, when the output is text.
    const bool showsProgress = !context.json && ::isatty(STDERR_FILENO);
    for (int game = 0; game < options.games; ++game)
    {
        // Updates the line about a hundred times in all: 1000 games give a step of 10. Below 100
        // games the division yields 0, and max raises it to 1 so that the remainder is defined and
        // each game is shown.
        if (showsProgress && game % std::max(1, options.games / 100) == 0)
        {
            std::cerr << fmt::format("\r  game {} of {}", game + 1, options.games) << std::flush;
        }
        std::unique_ptr<StageRunner> stage;
        try
        {
            stage = std::make_unique<StageRunner>(stageText, stageContext, file);
        }
        catch (const PuzzleException& e)
        {
            throw CommandError(1, fmt::format("{}: {}", file, e.what()));
        }
        try
        {
            auto& field = stage->Field();
            // Plays until the stage reports a result. The player sees the field as the previous
            // chain left it.
            while (field.Result() == StageResult::Playing)
            {
                auto chain = player(field);
                // An empty chain means the player found nothing to play, and it is not passed to
                // Play. Leaving the loop here matters, because a player that keeps offering a
                // refused chain would never let the game end.
                if (chain.empty() || !stage->Play(chain))
                {
                    ++stuck;
                    break;
                }
            }
        }
        catch (const std::exception& e)
        {
            throw CommandError(1, fmt::format("{}: game {}: {}", file, game + 1, e.what()));
        }
        const auto& field = stage->Field();
        // A stage that starts with 20 moves and has 6 left has used 14.
        int used = stage->InitialMoves() - field.UI().MovesCount();
        scores.push_back(field.Score().Score().Value());
        movesUsed.push_back(used);
        // Anything but Cleared counts as a failure, including a stuck game whose result is still
        // Playing. Stuck games are thus not a third group beside cleared and failed.
        if (field.Result() == StageResult::Cleared)
        {
            ++cleared;
            movesOnClears.push_back(used);
            continue;
        }
        ++failed;
        for (const auto& [goal, progress] : GoalProgress(field))
        {
            failedProgress[goal] += progress;
        }
    }
    if (showsProgress)
    {
        // Returns to the start of the line and erases it, so that the report does not follow
        // leftover progress text.
        std::cerr << "\r\033[K" << std::flush;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Relies on Simulate having refused fewer than one game; 37 clears in 100 games give 0.37.
    double rate = static_cast<double>(cleared) / options.games;
    // The guard covers a run too short for the clock to measure, which is reported as 0.
    double perSecond = seconds > 0 ? options.games / seconds : 0;
    Json progress = Json::object();
    std::string progressText;
    // When no game failed the map is empty, so the division by failed is never reached. A sum of
    // 3.0 over 4 failed games gives 0.75, printed as "75 %".
    for (auto& [goal, sum] : failedProgress)
    {
        progress[goal] = sum / failed;
        progressText +=
            fmt::format("{}{} {:.0f} %", progressText.empty() ? "" : ", ", goal, 100 * sum / failed);
    }
    // Scores and moves used cover all games, cleared or not, so these lists have at least one
    // entry and min_element and max_element may be dereferenced. The spread of clears can be empty
    // and is null then.
    Json document{
        {"bot", bot},
        {"games", options.games},
        {"cleared", cleared},
        {"clearRate", rate},
        {"stuck", stuck},
        {"movesUsedOnClears", Spread(movesOnClears)},
        {"goalProgressOnFailures", failed > 0 ? progress : Json(nullptr)},
        {"score",
         {{"mean", Mean(scores)},
          {"q1", Quantile(scores, 0.25)},
          {"median", Quantile(scores, 0.5)},
          {"q3", Quantile(scores, 0.75)}}},
        {"movesUsed",
         {{"mean", Mean(movesUsed)},
          {"min", *std::min_element(movesUsed.begin(), movesUsed.end())},
          {"max", *std::max_element(movesUsed.begin(), movesUsed.end())}}},
        {"gamesPerSecond", perSecond},
    };
    std::string clears =
        movesOnClears.empty()
            ? "no clears"
            : fmt::format("moves used on clears: median {:.0f}, quartiles {:.0f} / {:.0f}, {} to {}",
                          Quantile(movesOnClears, 0.5), Quantile(movesOnClears, 0.25),
                          Quantile(movesOnClears, 0.75),
                          *std::min_element(movesOnClears.begin(), movesOnClears.end()),
                          *std::max_element(movesOnClears.begin(), movesOnClears.end()));
    return {document,
            fmt::format("{} ({}): {} games, cleared {} ({:.1f} %), stuck boards {}\n  {}\n"
                        "  goal progress on failures: {}\n"
                        "  score: mean {:.0f}, quartiles {:.0f} / {:.0f} / {:.0f}\n  {:.0f} games per second",
                        file, bot, options.games, cleared, rate * 100, stuck, clears,
                        failed > 0 ? progressText : "no failures", Mean(scores), Quantile(scores, 0.25),
                        Quantile(scores, 0.5), Quantile(scores, 0.75), perSecond)};
}

// The stage's report by the chosen bot and, with --compare-greedy, the greedy player's
// report of the same games beside it.
SimulationReport SimulateWithComparison(const CommandContext& context, const StageOptions& options,
                                        const StageContext& stageContext, const std::string& file)
{
    auto report = SimulateStage(context, options, stageContext, file, options.bot);
    if (!options.compareGreedy)
    {
        return report;
    }
    // The second call seeds the generator again and creates its own player, so with a given seed
    // both runs start from the same state. Its time is measured separately as well.
    auto greedy = SimulateStage(context, options, stageContext, file, "greedy");
    // The greedy result is nested under its own key, leaving the chosen bot's keys at the same
    // place with or without a comparison.
    report.document["greedy"] = greedy.document;
    report.text += "\n" + greedy.text +
                   fmt::format("\n  clear rate: {} {:.1f} %, greedy {:.1f} %", options.bot,
                               100 * report.document["clearRate"].get<double>(),
                               100 * greedy.document["clearRate"].get<double>());
    return report;
}

// One report for one stage; for several, a list of them, each naming its file.
int Simulate(const CommandContext& context, const StageOptions& options)
{
    // Checked before any file is read. The statistics divide by the number of games and take the
    // minimum of a list with one entry per game, so neither would work with zero.
    if (options.games < 1)
    {
        throw CommandError(1, "--games must be at least 1");
    }
    if (options.rollouts < 1)
    {
        throw CommandError(1, "--rollouts must be at least 1");
    }
    Engine::FrameLoop loop;
    auto stageContext = ReadContext(options);
    if (options.files.size() == 1)
    {
        auto report = SimulateWithComparison(context, options, stageContext, options.files.front());
        context.Print(report.document, report.text);
        return 0;
    }
    Json documents = Json::array();
    std::string text;
    for (const auto& file : options.files)
    {
        auto report = SimulateWithComparison(context, options, stageContext, file);
        // The file name goes in first because ordered_json keeps insertion order; update then
        // appends the report's keys after it.
        Json document{{"file", file}};
        document.update(report.document);
        documents.push_back(std::move(document));
        text += (text.empty() ? "" : "\n") + report.text;
    }
    context.Print(documents, text);
    return 0;
}
} // namespace

void AddStageCommands(CLI::App& app, CommandContext& context)
{
    // Shared by the closures because parsing and running happen after this function returns. All
    // three subcommands bind into this one object.
    auto options = std::make_shared<StageOptions>();
    auto* stage = CommandGroup(app, "stage", "Stages: read, replay and simulate stage files; start and finish a stage");

    auto* check = stage->add_subcommand("check", "Print what the stage reader makes of a stage file");
    check->add_option("FILE", options->file, "Stage file (JSON)")->required();
    // The callback fires when parsing has met this subcommand and stores the work in context.run.
    // The options are dereferenced when that work runs, so it sees the parsed values.
    check->callback([&context, options]
                    { context.run = [&context, options] { return Check(context, *options); }; });

    auto* replay = stage->add_subcommand("replay", "Play moves on a stage and print the board after each");
    replay->add_option("FILE", options->file, "Stage file (JSON)")->required();
    replay
        ->add_option("--moves", options->moves,
                     "Moves: an array of moves, each an array of [line, row] cells")
        ->required();
    replay->add_option("--context", options->context,
                       "Master data for the stage (parameters, specialLink, party, "
                       "boostItems, scoreThresholds); the rest from the sample data");
    replay->add_option("--seed", options->seed, "Seed of the random generator");
    replay->callback([&context, options]
                     { context.run = [&context, options] { return Replay(context, *options); }; });

    auto* simulate = stage->add_subcommand(
        "simulate", "Play games with a bot and print how each stage went (its difficulty)");
    // Bound to a vector, so several files may follow one another, and being required it leaves
    // Simulate at least one.
    simulate->add_option("FILE", options->files, "Stage files (JSON)")->required();
    simulate->add_option("--games", options->games, "Number of games")->required();
    simulate->add_option("--context", options->context,
                         "Master data for the stage; the rest from the sample data");
    simulate->add_option("--seed", options->seed, "Seed of the random generator");
    // The membership check rejects other names while parsing, so MakePlayer can treat whatever is
    // left as lookahead.
    simulate->add_option("--bot", options->bot,
                         "Player: lookahead (default), montecarlo (games to the end per move) or greedy "
                         "(the longest chain)")
        ->check(CLI::IsMember({"lookahead", "montecarlo", "greedy"}));
    simulate->add_option("--rollouts", options->rollouts, "Games per move of the montecarlo bot (default 24)");
    simulate->add_flag("--compare-greedy", options->compareGreedy,
                       "Also play the same games with the greedy player and print both clear rates");
    simulate->callback([&context, options]
                       { context.run = [&context, options] { return Simulate(context, *options); }; });
}

} // namespace Tessel::Cli

// Stands outside the namespace and therefore uses qualified names. It can name AddStageCommands
// because that function, unlike the helpers above it, is not in the unnamed namespace.
static const Tessel::Cli::CommandRegistration registration{"stage", &Tessel::Cli::AddStageCommands};
