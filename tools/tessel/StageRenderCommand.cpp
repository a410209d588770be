// tessel stage render: draws a stage file (or the board after a moves file) with the stage
// screen's own board view and HUD, off-screen, into a PNG, without a display or servers.

#include "CommandContext.h"
#include "StageFiles.h"

#include "game/InGame/BoardView.h"
#include "game/InGame/InGameScreen.h"
#include "game/InGame/PartyPanel.h"
#include "game/InGame/StageFeedback.h"
#include "game/InGame/StageHud.h"
#include "game/Scenes/GameCanvas.h"

#include "puzzle/PuzzleException.h"
#include "puzzle/Simulation/StageRunner.h"
#include "services/Resource/BuiltContentProvider.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Random.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/UiFactory.h"
#include "window/OffscreenRenderer.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace Tessel::Cli
{

namespace
{

// Serves both as the name of the scene and as the scene name given to BoardSprites; one constant
// keeps the two equal.
constexpr const char* SceneName = "StageRender";

// Empty strings mean "not given" for moves and context. Seed and content are optionals instead, so
// that a seed of 0 still counts as a seed.
struct RenderOptions
{
    std::string file;
    std::string moves;
    std::string context;
    std::optional<std::uint32_t> seed;
    std::filesystem::path out;
    std::optional<std::filesystem::path> content;
};

// Works in two halves: first the puzzle is built from the files and the moves are played, then the
// resulting field is drawn. Input errors in the stage, context or moves therefore end the command
// before content is searched for or a scene is built. The output file is written only after the
// picture has been rendered.
int Render(const CommandContext& context, const RenderOptions& options)
{
    Engine::FrameLoop loop;
    auto stageContext = StageContext::Defaults();
    if (!options.context.empty())
    {
        try
        {
            // A context file that cannot be read throws CommandError from ReadText with its own
            // message; the handler below deals with text that was read but that StageContext
            // rejects, and adds the path.
            stageContext = StageContext::Read(ReadText(options.context, "context file"));
        }
        catch (const PuzzleException& e)
        {
            throw CommandError(1, fmt::format("{}: {}", options.context, e.what()));
        }
    }
    const auto moves = options.moves.empty() ? std::vector<std::vector<FieldCell>>{} : ReadMoves(options.moves);
    const auto text = ReadText(options.file, "stage file");
    // Seeding comes before the runner is built, so whatever is drawn from this generator while the
    // stage is set up or moves are played starts from the given seed. Without --seed the generator
    // is left as it is.
    if (options.seed)
    {
        Engine::Random::InitState(*options.seed);
    }
    std::unique_ptr<StageRunner> stage;
    try
    {
        stage = std::make_unique<StageRunner>(text, stageContext, options.file);
    }
    catch (const PuzzleException& e)
    {
        throw CommandError(1, fmt::format("{}: {}", options.file, e.what()));
    }
    // A file can load without giving any board lines; stopping here keeps the moves and the views
    // from working on an empty field.
    if (stage->Field().Lines().empty())
    {
        throw CommandError(1, fmt::format("{}: the stage has no board", options.file));
    }
    int accepted = 0;
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        try
        {
            // A move that Play refuses is not an error: it is skipped in the count and the next
            // one is tried. Three moves with the second refused report 3 moves and 2 accepted.
            // Only an exception stops the run, and its message counts moves from 1.
            accepted += stage->Play(moves[i]) ? 1 : 0;
        }
        catch (const std::exception& e)
        {
            throw CommandError(1, fmt::format("{}: move {}: {}", options.moves, i + 1, e.what()));
        }
    }

    std::filesystem::path sources;
    try
    {
        // The search runs only when --content is absent, so naming a folder also works where the
        // search would fail. Both results pass the directory check below.
        sources = options.content ? *options.content : BuiltContentProvider::FindDownloadedSources();
    }
    catch (const std::exception& e)
    {
        throw CommandError(1, fmt::format("stage render: {}; name the folder with --content", e.what()));
    }
    if (!std::filesystem::is_directory(sources))
    {
        throw CommandError(1, fmt::format("stage render: no content folder {}", sources.string()));
    }
    // A single provider, and below it a single BoardSprites, is shared by the board, the HUD and
    // the party panel.
    auto provider = std::make_shared<BuiltContentProvider>(sources);
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene(SceneName));
    auto canvas = GameCanvas::Create("StageRenderView");
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas),
                                Engine::Color::FromBytes(250, 236, 210));
    auto sprites = std::make_shared<BoardSprites>(provider, SceneName);
    // The runner owns the field; the view only shows it while the runner lives.
    std::shared_ptr<FieldPresenter> field(std::shared_ptr<void>{}, &stage->Field());
    // The HUD, the party panel and the feedback component all take this board, so it has to be
    // created first. The moves are already played, so the view starts from the final field.
    auto board = BoardView::Create(canvas, field, sprites, InGameScreen::BoardArea());
    StageHud::Create(canvas, board, sprites, InGameScreen::HudArea());
    PartyPanel::Create(canvas, board, sprites, InGameScreen::PartyArea());
    canvas->AddComponent<StageFeedback>(board);
    // One frame runs once all parts are attached and before the picture is taken; views added
    // after it would not have had a frame.
    loop.RunFrame();

    auto picture = Engine::OffscreenRenderer::Render();
    Engine::WritePngFile(*picture, options.out);
    const auto& presenter = stage->Field();
    nlohmann::ordered_json document{{"out", options.out.string()},
                                    {"width", picture->Width()},
                                    {"height", picture->Height()},
                                    {"moves", moves.size()},
                                    {"accepted", accepted},
                                    {"movesLeft", presenter.UI().MovesCount()},
                                    {"score", presenter.Score().Score().Value()}};
    context.Print(document, fmt::format("wrote {} ({}x{}): {} moves played ({} accepted), {} moves left, score {}",
                                        options.out.string(), picture->Width(), picture->Height(), moves.size(),
                                        accepted, presenter.UI().MovesCount(), presenter.Score().Score().Value()));
    return 0;
}

// Adds "render" to the group that also holds start and finish, with the same group description.
// The callback only stores the work in context.run, so --package-dir and --settings are in force
// by the time Render looks for content.
void AddStageRenderCommand(CLI::App& app, CommandContext& context)
{
    auto options = std::make_shared<RenderOptions>();
    auto* stage = CommandGroup(app, "stage", "Stages: read, replay and simulate stage files; start and finish a stage");
    auto* render = stage->add_subcommand(
        "render", "Draw a stage file (or the board after some moves) as the stage screen does, into a PNG; "
                  "no display or server needed. Pictures come from the built content: the package folder "
                  "(--package-dir, default build/content/package) and the downloaded sources the content "
                  "build wrote beside it (build/content/resources/<environment>/<build hash>/<platform>)");
    render->add_option("FILE", options->file, "Stage file (JSON)")->required();
    render->add_option("--moves", options->moves,
                       "Moves to play first: an array of moves, each an array of [line, row] cells");
    render->add_option("--context", options->context, "Master data for the stage; the rest from the sample data");
    render->add_option("--seed", options->seed, "Seed of the random generator");
    render->add_option("--out", options->out, "The PNG file to write")->required();
    render->add_option("--content", options->content,
                       "The built downloaded sources' folder (holding AssetBundle and RemoteRawBundle), "
                       "when not the one beside the package folder");
    render->callback([&context, options]
                     { context.run = [&context, options] { return Render(context, *options); }; });
}

} // namespace

// Shares the name "stage" with the play commands' registration, so both belong to the same word on
// the command line.
static const Tessel::Cli::CommandRegistration registration{"stage", &AddStageRenderCommand};

} // namespace Tessel::Cli
