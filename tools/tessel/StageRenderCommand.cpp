// tessel stage render: draws a stage file (or the board after a moves file) with the stage
// screen's own board view and HUD, off-screen, into a PNG, without a display or servers.

#include "CommandContext.h"
#include "StageFiles.h"

#include "game/InGame/BoardView.h"
#include "game/InGame/InGameScreen.h"
#include "game/InGame/StageHud.h"
#include "game/Scenes/GameCanvas.h"

#include "puzzle/PuzzleException.h"
#include "puzzle/Simulation/StageRunner.h"
#include "services/Resource/ResourceContexts.h"

#include "delivery/Bundle/BuiltInBundle.h"
#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/Bundle/StreamingBundle.h"
#include "delivery/Provider/ResourceProvider.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Random.h"
#include "engine/Log/Log.h"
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

constexpr const char* SceneName = "StageRender";

struct RenderOptions
{
    std::string file;
    std::string moves;
    std::string context;
    std::optional<std::uint32_t> seed;
    std::filesystem::path out;
    std::optional<std::filesystem::path> content;
};

// The built content's downloaded sources as the content server holds them:
// <package>/../resources/<environment>/<build hash>/<platform>, when exactly one such folder exists.
std::filesystem::path FindBuiltSources()
{
    const auto resources = Engine::Paths::PackagePath().parent_path() / "resources";
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& environment : std::filesystem::directory_iterator(resources, error))
    {
        for (const auto& build : std::filesystem::directory_iterator(environment.path(), error))
        {
            for (const auto& platform : std::filesystem::directory_iterator(build.path(), error))
            {
                if (platform.is_directory())
                {
                    found.push_back(platform.path());
                }
            }
        }
    }
    if (found.size() != 1)
    {
        throw CommandError(1, fmt::format("stage render: {} built content folders under {}; name one with --content",
                                          found.size(), resources.string()));
    }
    return found.front();
}

// The game's asset sources read from the built content without downloading: the package's
// built-in resources and packaged bundles, and the downloaded sources' bundles where the
// content build put them for the server. A source whose manifest cannot be read is left out
// (logged); its assets then read as missing.
class BuiltContentProvider final : public Shared::Utility::Resource::Provider::IResourceProvider
{
public:
    explicit BuiltContentProvider(const std::filesystem::path& downloaded)
    {
        std::vector<std::shared_ptr<Courier::ICryptableBundle>> sources;
        auto add = [&](std::shared_ptr<Courier::ICryptableBundle> source)
        {
            try
            {
                source->Setup();
                sources.push_back(std::move(source));
            }
            catch (const std::exception& e)
            {
                Engine::Log::Warning(fmt::format("content source left out: {}", e.what()));
            }
        };
        add(std::make_shared<Courier::StreamingBundle>(std::make_shared<StreamingResourceContext>()));
        add(std::make_shared<Courier::CryptableBundle>(
            std::make_shared<CryptableResourceContext>(ResourceContexts::AssetBundleAlias, true), downloaded.string()));
        add(std::make_shared<Courier::CryptableBundle>(
            std::make_shared<CryptableResourceContext>(ResourceContexts::RemoteRawBundleAlias, false),
            downloaded.string()));
        _provider = std::make_unique<Courier::ResourceProvider>(
            false,
            std::vector<std::shared_ptr<Courier::IBundleAsset>>{
                std::make_shared<Courier::BuiltInBundle>(std::make_shared<BuiltInResourceContext>())},
            std::move(sources));
    }

    ObjectPtr Load(const std::string& path, Engine::TypeId type) override { return LoadOnScene(path, {}, type); }
    ObjectPtr LoadOnScene(const std::string& path, const std::string& bindSceneName, Engine::TypeId type) override
    {
        return _provider->LoadAsset(path, bindSceneName, type);
    }
    Engine::Task<ObjectPtr> LoadAsync(std::string path, Engine::TypeId type) override
    {
        return _provider->LoadAssetAsync(std::move(path), {}, type);
    }
    Engine::Task<ObjectPtr> LoadOnSceneAsync(std::string path, std::string bindSceneName,
                                             Engine::TypeId type) override
    {
        return _provider->LoadAssetAsync(std::move(path), std::move(bindSceneName), type);
    }
    std::vector<ObjectPtr> LoadAll(const std::string& path, Engine::TypeId type) override
    {
        return _provider->LoadAssetArray(path, {}, type);
    }
    std::vector<ObjectPtr> LoadAllOnScene(const std::string& path, const std::string& bindSceneName,
                                          Engine::TypeId type) override
    {
        return _provider->LoadAssetArray(path, bindSceneName, type);
    }
    void LoadBundledScene(const std::string& name) override { _provider->LoadBundleScene(name); }
    void LoadBundledSceneOnScene(const std::string& name, const std::string& bindSceneName) override
    {
        _provider->LoadBundleScene(name, bindSceneName);
    }
    void UnLoadResource(const std::string& path) override { _provider->UnLoadResource(path); }
    void UnLoadAllResource() override { _provider->UnLoadAllResource(); }

private:
    std::unique_ptr<Courier::ResourceProvider> _provider;
};

int Render(const CommandContext& context, const RenderOptions& options)
{
    Engine::FrameLoop loop;
    auto stageContext = StageContext::Defaults();
    if (!options.context.empty())
    {
        try
        {
            stageContext = StageContext::Read(ReadText(options.context, "context file"));
        }
        catch (const PuzzleException& e)
        {
            throw CommandError(1, fmt::format("{}: {}", options.context, e.what()));
        }
    }
    const auto moves = options.moves.empty() ? std::vector<std::vector<FieldCell>>{} : ReadMoves(options.moves);
    const auto text = ReadText(options.file, "stage file");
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
    if (stage->Field().Lines().empty())
    {
        throw CommandError(1, fmt::format("{}: the stage has no board", options.file));
    }
    int accepted = 0;
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        try
        {
            accepted += stage->Play(moves[i]) ? 1 : 0;
        }
        catch (const std::exception& e)
        {
            throw CommandError(1, fmt::format("{}: move {}: {}", options.moves, i + 1, e.what()));
        }
    }

    auto provider = std::make_shared<BuiltContentProvider>(options.content ? *options.content : FindBuiltSources());
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene(SceneName));
    auto canvas = GameCanvas::Create("StageRenderView");
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Background", canvas),
                                Engine::Color::FromBytes(250, 236, 210));
    auto sprites = std::make_shared<BoardSprites>(provider, SceneName);
    // The runner owns the field; the view only shows it while the runner lives.
    std::shared_ptr<FieldPresenter> field(std::shared_ptr<void>{}, &stage->Field());
    auto board = BoardView::Create(canvas, field, sprites, InGameScreen::BoardArea());
    StageHud::Create(canvas, board, sprites, InGameScreen::HudArea());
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

static const Tessel::Cli::CommandRegistration registration{&AddStageRenderCommand};

} // namespace Tessel::Cli
