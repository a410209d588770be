/*
 * Builds the whole stage screen on test stage files and plays it with pointer events, checking the
 * picture, HUD, sounds, feedback, party skills, result panel and error notice against the field's
 * model. The fixture generates sprites and sounds into a temporary package folder and points the
 * resource provider at it. Open builds the screen with lambdas that note each recorded run and
 * each return to the map; Drag or single pointer events make a move, and Settle runs frames until
 * the board rests. The order is Open, a check that the board exists, then a move, since the
 * helpers use the board without testing it.
 */
#include "game/InGame/BoardView.h"
#include "game/InGame/InGameScreen.h"
#include "game/InGame/PartyPanel.h"
#include "game/InGame/ResultPanel.h"
#include "game/InGame/StageErrorNotice.h"
#include "game/InGame/StageFeedback.h"
#include "game/InGame/StageHud.h"
#include "game/InGame/StageSounds.h"

#include "delivery/Build/AssetGenerator.h"
#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Piece/IBossPiecePresenter.h"
#include "puzzle/Simulation/StageBot.h"
#include "puzzle/Stage/StageContext.h"

#include "shared/Resource/Provider/Core/BuiltinContext.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"
#include "shared/Resource/Provider/ResourceProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Device/Screen.h"
#include "engine/Files/Paths.h"
#include "engine/Files/Random.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/tests/support/LoopFixture.h"
#include "engine/tests/support/TemporaryFolder.h"
#include "window/OffscreenRenderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

using namespace Tessel;
using Shared::Utility::Resource::Provider::ResourceProvider;

namespace
{

// The arguments of one call to the recorder service, kept so that tests can check both their
// values and how often the call came.
struct RecordedRun
{
    int stageId;
    int score;
    bool isClear;
};

// The stage screen built as the in-game scene builds it, over the sample sprites and the
// stage files of the test data, with the sample master data and recorders in place of the
// player's records and the scene change.
class InGameScreenTest : public LoopFixture
{
protected:
    // Put into the stage data by Open and expected back unchanged in the recorded run and in the
    // return to the map.
    static constexpr int StageId = 7;

    InGameScreenTest()
    {
        // The sample sprites and sounds generated from their descriptions as the content build
        // makes them, and the stage files of the test data.
        const auto resources = folder.Path() / "Resources";
        const std::filesystem::path bundles = std::string(TESSEL_SOURCE_DIR) + "/content/bundles";
        GenerateAssets(bundles / "AssetBundle" / "Sprite", resources / "AssetBundle" / "Sprite");
        GenerateAssets(bundles / "BuiltIn" / "Audio", resources / "Stages" / "Audio");
        std::filesystem::create_directory_symlink(TESSEL_TEST_DATA_DIR, resources / "Stages" / "Json");
        Engine::Paths::SetPackagePath(folder.Path());
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("InGame"));
        // The two names are the folders filled above under Resources: sprites come from the first,
        // sounds and stage files from the second.
        provider->Setup(std::make_shared<Shared::Utility::Resource::Provider::DebugLogResourceProviderView>(),
                        std::make_shared<Shared::Utility::Resource::Provider::Core::BuiltinContext>("AssetBundle",
                                                                                                 "Stages"));
        // A fixed seed makes the draws from the engine's generator repeat from run to run, so a
        // test meets the same board each time.
        Engine::Random::InitState(20261230);
    }
    ~InGameScreenTest() override
    {
        provider->Destroy();
        Shared::Utility::Locator::Instance()->Destroy();
    }

    // Every description under the folder generated into the same place under the target.
    static void GenerateAssets(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from))
        {
            // Files that the generator does not recognise as a description are passed over.
            if (!Courier::AssetGenerator::KindOf(entry.path()))
            {
                continue;
            }
            // The path relative to the source keeps the subfolders: a description in from/A ends
            // up in to/A, under its name without the suffix and with the extension that the
            // generator chose.
            const auto relative = std::filesystem::relative(entry.path(), from);
            const auto name = Courier::AssetGenerator::WithoutSuffix(relative.filename().string());
            const auto generated = Courier::AssetGenerator::Generate(name, entry.path());
            const auto file = to / relative.parent_path() / (name + generated.extension);
            std::filesystem::create_directories(file.parent_path());
            // Binary mode keeps the bytes as they are, and the temporary stream closes at the end
            // of the statement, so the file is complete before the next one is made.
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(generated.bytes.data()),
                       static_cast<std::streamsize>(generated.bytes.size()));
        }
    }

    // Builds the screen for a stage file of the test data ("" for a context without a stage).
    void Open(const std::string& jsonPath, bool isSuggestEnabled = false, std::vector<FlufferData> party = {})
    {
        InGameContext context;
        // An empty path leaves the context as constructed, without stage data or a stage id.
        if (!jsonPath.empty())
        {
            const auto defaults = StageContext::Defaults();
            // Without a party the defaults supply the whole stage data. With one, only the party
            // is replaced; boost items and parameters still come from the defaults.
            context.Data = party.empty() ? defaults.MakeInGameData(jsonPath)
                                         : InGameData(jsonPath, party, defaults.BoostItems, defaults.Parameters);
            context.Data.SetStageId(StageId);
        }
        InGameScreen::Services services;
        services.Provider = provider;
        services.MasterData = std::make_shared<StageContext>(StageContext::Defaults());
        // Stands in for saving the run: it notes the arguments and answers with a record of 2
        // stars for a clear and 0 for a failure, which the result panel can then show.
        services.Recorder = [this](int stageId, int score, bool isClear)
        {
            runs.push_back({stageId, score, isClear});
            return StageRunRecord{score, isClear ? 2 : 0, true, {}};
        };
        services.BackToMap = [this](int focus) { mapOpenings.push_back(focus); };
        services.SceneName = "InGame";
        services.Field.IsSuggestEnabled = isSuggestEnabled;
        InGameScreen::Build(context, services);
        loop.RunFrame();
        // Stays empty when the screen was built without a board, which is what the test of
        // unreadable stages looks for.
        board = Engine::FindFirstObjectByType<BoardView>();
    }

    // Runs frames until the board is idle again or the stage has ended and settled.
    void Settle()
    {
        // A finished stage counts as settled even if the field is not idle, so this also returns
        // after the last move. The limit of 2000 frames makes a board that never rests fail the
        // assertion.
        ASSERT_TRUE(loop.RunUntil(
            [this]
            {
                const auto& field = board->Field();
                return field.IsIdle() || field.Result() != StageResult::Playing;
            },
            2000));
        loop.RunFrames(2);
    }

    // A drag across the cells' centres, through the event system as the window reports a mouse.
    void Drag(const std::vector<FieldCell>& cells)
    {
        // Needs at least one cell. No frame runs between the events, so the whole drag is
        // delivered before the next frame.
        Engine::EventSystem::PointerDown(0, board->CellScreenPosition(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i)
        {
            Engine::EventSystem::PointerMove(0, board->CellScreenPosition(cells[i]));
        }
        Engine::EventSystem::PointerUp(0, board->CellScreenPosition(cells.back()));
    }

    // The first three neighbouring cells the player's rules link.
    std::vector<FieldCell> FindChainOfThree() const
    {
        const auto& field = board->Field();
        const int lines = static_cast<int>(field.Lines().size());
        for (int line = 0; line < lines; ++line)
        {
            for (int row = 0; row < field.Lines()[line]->Count(); ++row)
            {
                // Each of the values 0 to 8 stands for one step in a 3 by 3 square: d % 3 - 1 is
                // the line step and d / 3 - 1 the row step. For example 5 gives 1 and 0, the same
                // row on the next line, and 4 gives 0 and 0, the cell itself, which the comparison
                // below drops.
                for (int d1 = 0; d1 < 9; ++d1)
                {
                    for (int d2 = 0; d2 < 9; ++d2)
                    {
                        FieldCell b{line + d1 % 3 - 1, row + d1 / 3 - 1};
                        FieldCell c{b.first + d2 % 3 - 1, b.second + d2 / 3 - 1};
                        std::vector<FieldCell> chain{{line, row}, b, c};
                        // The order matters: line and row are checked against zero and the number
                        // of lines before the line is used as an index, and only then is its own
                        // piece count read. The legality check comes last, so it sees three
                        // different cells that exist.
                        if (b != chain[0] && c != b && c != chain[0] && b.first >= 0 && c.first >= 0 &&
                            b.first < lines && c.first < lines && b.second >= 0 && c.second >= 0 &&
                            b.second < field.Lines()[b.first]->Count() &&
                            c.second < field.Lines()[c.first]->Count() && StageBot::IsLegalChain(field, chain))
                        {
                            return chain;
                        }
                    }
                }
            }
        }
        // Empty when the board has no such chain.
        return {};
    }

    // The button of the object of that name, or empty.
    static std::shared_ptr<Engine::Button> ButtonNamed(const std::string& name)
    {
        for (const auto& button : Engine::FindObjectsByType<Engine::Button>())
        {
            if (button->GameObject()->Name() == name)
            {
                return button;
            }
        }
        return nullptr;
    }

    // Declared first, so of these members it is destroyed last, and the files outlast the board
    // and the provider pointer.
    TemporaryFolder folder{"ingame"};
    std::shared_ptr<ResourceProvider> provider = ResourceProvider::Instance();
    std::shared_ptr<BoardView> board;
    std::vector<RecordedRun> runs;
    // The stage id handed over at each return to the map, in order; its length tells how often the
    // screen asked to go back.
    std::vector<int> mapOpenings;
};

// The red, green and blue of one pixel, with alpha left out. Pixels take four bytes and rows
// follow one another from the top: in a picture 100 wide, x 10 and y 2 start at byte (2 * 100 +
// 10) * 4 = 840. The cast makes the product a size_t rather than an int. The position must lie
// inside the picture.
std::array<int, 3> PixelAt(const Engine::Texture2D& picture, int x, int yFromTop)
{
    const auto index = (static_cast<std::size_t>(yFromTop) * picture.Width() + x) * 4;
    const auto& pixels = picture.Pixels();
    return {pixels[index], pixels[index + 1], pixels[index + 2]};
}

} // namespace

TEST_F(InGameScreenTest, TheBoardPictureShowsAtEveryCellCentreTheKindTheModelHolds)
{
    Open("random_board.json");
    ASSERT_TRUE(board);
    const auto picture = Engine::OffscreenRenderer::Render();
    // Cell positions on the screen are used as pixel positions below, which holds only if the
    // picture has the screen's size.
    ASSERT_EQ(picture->Width(), Engine::Screen::Width());
    int compared = 0;
    const auto& lines = board->Field().Lines();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            const auto kind = lines[line]->PieceAt(row)->Type();
            const auto sprite = provider->Load<Engine::Texture2D>(BoardSprites::PiecePath(kind));
            ASSERT_TRUE(sprite) << BoardSprites::PiecePath(kind);
            const auto expected = PixelAt(*sprite, sprite->Width() / 2, sprite->Height() / 2);
            const auto centre = board->CellScreenPosition({line, row});
            // Screen positions count y from the bottom and picture rows count from the top, so y
            // is turned over: in a picture 1000 high, y 0 is row 999.
            const auto actual = PixelAt(*picture, static_cast<int>(centre.x),
                                        picture->Height() - 1 - static_cast<int>(centre.y));
            for (int channel = 0; channel < 3; ++channel)
            {
                // Each channel may be off by up to 6, so small drawing differences pass while
                // another piece colour should not.
                EXPECT_NEAR(actual[channel], expected[channel], 6)
                    << "cell " << line << "," << row << " kind " << static_cast<int>(kind);
            }
            ++compared;
        }
    }
    // Without this count a board with no lines would pass, as the loops would compare nothing.
    EXPECT_EQ(compared, 42);
}

TEST_F(InGameScreenTest, ADragAcrossThreeLinkableCellsLinksAndClearsThem)
{
    Open("random_board.json");
    ASSERT_TRUE(board);
    const auto chain = FindChainOfThree();
    ASSERT_EQ(chain.size(), 3u);
    auto& field = board->Field();
    // Taken before the drag, to be compared with the count after it.
    const int moves = field.UI().MovesCount();
    const auto hud = Engine::FindFirstObjectByType<StageHud>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->MovesText(), std::to_string(moves));

    const auto sounds = Engine::FindFirstObjectByType<StageSounds>();
    ASSERT_TRUE(sounds);
    // A frame after each pointer event, as a finger moves: each joining piece taps higher.
    std::vector<float> pitches;
    Engine::EventSystem::PointerDown(0, board->CellScreenPosition(chain[0]));
    loop.RunFrame();
    pitches.push_back(sounds->TapSource()->Pitch());
    Engine::EventSystem::PointerMove(0, board->CellScreenPosition(chain[1]));
    loop.RunFrame();
    pitches.push_back(sounds->TapSource()->Pitch());
    Engine::EventSystem::PointerMove(0, board->CellScreenPosition(chain[2]));
    loop.RunFrame();
    pitches.push_back(sounds->TapSource()->Pitch());
    // The pointer is still down here: the three pieces are linked but not yet removed.
    EXPECT_EQ(field.PieceStack().size(), 3u);
    EXPECT_EQ(sounds->TapCount(), 3);
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);
    // A copy, because the field's own stack does not keep the pieces once the link is released.
    const auto linked = field.PieceStack();
    Engine::EventSystem::PointerUp(0, board->CellScreenPosition(chain[2]));
    Settle();

    // The chain of three costs one move, not one for each piece.
    EXPECT_EQ(field.UI().MovesCount(), moves - 1);
    EXPECT_GT(field.Score().Score().Value(), 0);
    for (const auto& piece : linked)
    {
        // Pieces are looked up by identity. Comparing cells would prove nothing, since other
        // pieces may have moved into them.
        EXPECT_FALSE(FindPiece(field.Lines(), piece.get())) << "a linked piece is still on the board";
    }
    EXPECT_EQ(hud->MovesText(), std::to_string(moves - 1));
    EXPECT_EQ(hud->ScoreText(), std::to_string(field.Score().Score().Value()));
}

TEST_F(InGameScreenTest, AnIdlePlayerSeesTheSuggestedChainHighlighted)
{
    Open("random_board.json", true);
    ASSERT_TRUE(board);
    auto& suggest = board->Field().Suggest();
    // The search runs on a worker; once it has ended, the frames alone decide when it shows.
    suggest.WaitForSearch();
    ASSERT_TRUE(loop.RunUntil([&] { return suggest.ShownCount() > 0; }, 1200));
    loop.RunFrame();
    const auto suggested = suggest.SuggestedPieces();
    // A suggestion has to be playable, and the shortest chain linked in these tests has three
    // pieces.
    ASSERT_GE(suggested.size(), 3u);
    std::shared_ptr<Engine::GameObject> highlights;
    // The highlight layer has no accessor here, so it is found by its name among the board's
    // children.
    for (const auto& layer : board->GameObject()->Children())
    {
        if (layer->Name() == "Highlight")
        {
            highlights = layer;
        }
    }
    ASSERT_TRUE(highlights);
    std::size_t shown = 0;
    for (const auto& image : highlights->Children())
    {
        // The layer may hold more images than are in use, so only the switched-on ones count, one
        // for each suggested piece.
        shown += image->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, suggested.size());
}

TEST_F(InGameScreenTest, TheResultPanelRecordsTheFinishedRunOnceAndGoesBackToTheMap)
{
    // One stage file, the chain that ends its run, and whether that end is a clear.
    struct Case
    {
        const char* stage;
        std::vector<FieldCell> chain;
        bool isClear;
    };
    for (const auto& test : {Case{"one_move_clear.json", {{0, 0}, {1, 0}, {2, 0}}, true},
                             Case{"one_move_fail.json", {{0, 0}, {0, 1}, {1, 0}}, false}})
    {
        SCOPED_TRACE(test.stage);
        // Both cases run in one fixture, so the notes of the first are dropped before the second.
        runs.clear();
        mapOpenings.clear();
        Open(test.stage);
        ASSERT_TRUE(board);
        Drag(test.chain);
        Settle();
        loop.RunFrames(30);
        const auto panel = Engine::FindFirstObjectByType<ResultPanel>();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->IsShown());
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].stageId, StageId);
        EXPECT_EQ(runs[0].isClear, test.isClear);
        const auto& field = board->Field();
        // Moves left are paid only on a clear: 3 moves left at 100 points each would add 300. The
        // field's score does not contain this bonus, while the recorded score does, so it is added
        // for the comparison.
        const int bonus = test.isClear ? UIModel::GetMovesScore(field.Model().Data()) * field.UI().MovesCount() : 0;
        EXPECT_EQ(runs[0].score, field.Score().Score().Value() + bonus);
        // The bonus of the moves left is shown and added to the shown score.
        loop.RunFrames(ResultPanel::BonusFrames + 2);
        // Texts by object name, gathered after the bonus has had its frames to run; for a name
        // used twice the later one stays.
        std::map<std::string, std::string> texts;
        for (const auto& text : Engine::FindObjectsByType<Engine::Text>())
        {
            texts[text->GameObject()->Name()] = text->GetText();
        }
        EXPECT_EQ(texts["ResultScore"], fmt::format("スコア {}", runs[0].score));
        // Asked with contains because the index operator would insert the missing name. The bonus
        // line appears only when there is something to add.
        EXPECT_EQ(texts.contains("ResultBonus"), bonus > 0);

        auto back = ButtonNamed("ResultBackButton");
        ASSERT_TRUE(back);
        back->Click();
        // A second click on the same button must neither open the map again nor record the run
        // again.
        back->Click();
        EXPECT_EQ(mapOpenings, std::vector<int>{StageId});
        EXPECT_EQ(runs.size(), 1u);
        // Removes the whole screen, and a frame runs before the next case, so that the searches by
        // type and name there do not find this one's objects.
        Engine::Destroy(board->GameObject()->Parent());
        loop.RunFrame();
    }
}

TEST_F(InGameScreenTest, WithoutAReadableStageTheScreenShowsAnErrorAndTheWayBackToTheMap)
{
    // The first case has no stage data at all; the second names a file that does not exist. Both
    // must end in the same notice.
    for (const char* stage : {"", "no_such_stage.json"})
    {
        SCOPED_TRACE(stage);
        mapOpenings.clear();
        Open(stage);
        EXPECT_FALSE(board);
        auto back = ButtonNamed("ErrorBackButton");
        ASSERT_TRUE(back);
        back->Click();
        EXPECT_EQ(mapOpenings.size(), 1u);
        Engine::Destroy(back->GameObject()->Parent());
        loop.RunFrame();
    }
}

TEST_F(InGameScreenTest, AMoveThatFailsShowsTheErrorAndTheWayBackToTheMapWithoutARecord)
{
    Open("random_board.json");
    ASSERT_TRUE(board);
    auto& field = board->Field();
    // Makes the move fail from outside: the subscriber throws as soon as the score rises above 0.
    // The condition lets a score of 0 through, so merely subscribing or starting the stage does
    // not set it off.
    auto subscription = field.Score().Score().Subscribe(
        [](int score)
        {
            if (score > 0)
            {
                throw std::runtime_error("score display failed");
            }
        });
    Drag(FindChainOfThree());
    // The exception does not come out of the frame loop; the field keeps it, and the wait ends
    // when it is there.
    ASSERT_TRUE(loop.RunUntil([&] { return field.MoveError() != nullptr; }, 600));
    loop.RunFrames(2);
    const auto notice = Engine::FindFirstObjectByType<StageErrorNotice>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->IsShown());
    auto back = ButtonNamed("ErrorBackButton");
    ASSERT_TRUE(back);
    back->Click();
    EXPECT_EQ(mapOpenings, std::vector<int>{StageId});
    // A broken move is not a finished run, so nothing is recorded and the result panel stays
    // hidden, although the way back still names the stage.
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(Engine::FindFirstObjectByType<ResultPanel>()->IsShown());
    subscription.Dispose();
}

// After a release each linked piece's points float up from it and fade; the score counts up to
// the total; a long chain or a chain of passes gets its callout.
TEST_F(InGameScreenTest, ARemovalFloatsItsPointsAndTheScoreCountsUpToTheTotal)
{
    Open("random_board.json");
    ASSERT_TRUE(board);
    const auto feedback = Engine::FindFirstObjectByType<StageFeedback>();
    const auto hud = Engine::FindFirstObjectByType<StageHud>();
    ASSERT_TRUE(feedback && hud);
    Drag(FindChainOfThree());
    // One number for each of the three linked pieces. The wait comes before Settle, because the
    // numbers may have faded by the time the board rests.
    ASSERT_TRUE(loop.RunUntil([&] { return feedback->FloatingScoreCount() == 3; }, 600));
    Settle();
    const auto total = std::to_string(board->Field().Score().Score().Value());
    // The HUD trails the model while it counts up, so it gets up to 120 frames to reach the total.
    ASSERT_TRUE(loop.RunUntil([&] { return hud->ScoreText() == total; }, 120));
    loop.RunFrames(StageFeedback::FloatFrames);
    EXPECT_EQ(feedback->FloatingScoreCount(), 0);

    // Chain length, number of passes and the callout expected. Length 7 gets none and 8 is the
    // first that does; passes start to count at 3. With 12 pieces and 4 passes both apply, and the
    // callout for passes wins.
    const std::tuple<int, int, const char*> callouts[] = {
        {3, 0, ""}, {7, 0, ""}, {8, 0, "ロングチェーン！"}, {3, 3, "いいね！"}, {12, 4, "すごい！"}, {3, 5, "さいこう！"}};
    for (const auto& [length, passes, callout] : callouts)
    {
        EXPECT_EQ(StageFeedback::CalloutOf(length, passes), callout) << length << " " << passes;
    }
}

// A boss wears the moves left until it acts, and the badge follows its cool-down.
TEST_F(InGameScreenTest, TheBossShowsItsCoolDown)
{
    Open("boss_board.json");
    ASSERT_TRUE(board);
    const auto feedback = Engine::FindFirstObjectByType<StageFeedback>();
    ASSERT_TRUE(feedback);
    const auto boss = PieceAt(board->Field().Lines(), 1, 2);
    ASSERT_TRUE(boss && boss->Type() == FieldPieceType::Boss2X2);
    const auto* coolDown = GetPieceFacet<IBossPiecePresenter>(boss);
    loop.RunFrame();
    // The expected text is built from the presenter's own value, before and after the move, so the
    // test follows the stage file instead of fixing a number.
    EXPECT_EQ(feedback->BossCoolDownText(), fmt::format("あと{}", coolDown->CoolDown()));
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Settle();
    loop.RunFrame();
    EXPECT_EQ(feedback->BossCoolDownText(), fmt::format("あと{}", coolDown->CoolDown()));
}

// The party arrives with the stage record: its portraits stand under the board, and a tap on a
// charged one fires the skill on the next pressed piece.
TEST_F(InGameScreenTest, TheTappedPortraitFiresItsSkillOnTheBoard)
{
    // The first member carries a skill and the second a default-constructed one, so a single party
    // covers both answers to a tap.
    Open("random_board.json", false,
         {{100, {SkillType::Vertical3, 3, 0, 0, "おひるねロール"}, 1, "モチ"}, {80, {}, 2, "ピップ"}});
    ASSERT_TRUE(board);
    const auto panel = Engine::FindFirstObjectByType<PartyPanel>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->MemberCount(), 2u);
    std::map<std::string, std::shared_ptr<Engine::Button>> buttons;
    for (const auto& button : Engine::FindObjectsByType<Engine::Button>())
    {
        buttons[button->GameObject()->Name()] = button;
    }
    ASSERT_TRUE(buttons.contains("SkillButton1") && buttons.contains("SkillButton2"));
    // The member without a skill is tapped first, while the count is still 0, so any firing by it
    // would show.
    buttons["SkillButton2"]->Click();
    EXPECT_EQ(panel->FiredCount(), 0) << "a member without a skill fires nothing";
    buttons["SkillButton1"]->Click();
    EXPECT_EQ(panel->FiredCount(), 1);
    // The tap only arms the skill; it takes effect on the piece that is pressed next.
    EXPECT_TRUE(panel->Skills().IsAwaitingTarget());
    const auto& field = board->Field();
    const auto column = std::vector<FieldPiecePtr>{PieceAt(field.Lines(), 2, 1), PieceAt(field.Lines(), 2, 2),
                                                   PieceAt(field.Lines(), 2, 3)};
    const int moves = field.UI().MovesCount();
    // Pressed and released on one cell, so no chain is linked and what disappears is the skill's
    // doing.
    Engine::EventSystem::PointerDown(0, board->CellScreenPosition({2, 2}));
    Engine::EventSystem::PointerUp(0, board->CellScreenPosition({2, 2}));
    Settle();
    for (const auto& piece : column)
    {
        EXPECT_FALSE(FindPiece(field.Lines(), piece.get())) << "the skill's column is cleared";
    }
    // Firing a skill costs no move, unlike a link.
    EXPECT_EQ(field.UI().MovesCount(), moves);
    // The skill is spent on one target, so the next press is an ordinary one again.
    EXPECT_FALSE(panel->Skills().IsAwaitingTarget());
}
