#include "game/Tutorial/FirstStageTutorial.h"

#include "game/InGame/BoardView.h"
#include "game/InGame/InGameScreen.h"

#include "data/DataModel.h"
#include "services/Tutorial/TutorialService.h"

#include "engine/Scenes/FindObjects.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiFactory.h"

#include <algorithm>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;

const Color BannerColor = Color::FromBytes(255, 248, 220, 235);
const Color ExampleColor = Color::FromBytes(240, 120, 140);
const Color LinkColor = Color::FromBytes(90, 90, 90);
constexpr float BannerHeight = 170;

// The first stage of master data: the lowest stage id.
int FirstStageId()
{
    const auto& stages = DataModel::IngameCacheInstance().Entities<StageEntity>();
    const auto first = std::min_element(stages.begin(), stages.end(),
                                        [](const auto& a, const auto& b) { return a.StageId < b.StageId; });
    return first == stages.end() ? 0 : first->StageId;
}

// The tutorial's first page of master data, or the built-in text.
std::string LessonText()
{
    int detailId = 0;
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<TutorialEntity>())
    {
        if (row.TutorialKey == FirstStageTutorial::TutorialKey)
        {
            detailId = row.TutorialDetailId;
        }
    }
    const TutorialDetailEntity* first = nullptr;
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<TutorialDetailEntity>())
    {
        if (row.TutorialDetailId == detailId && (!first || row.Phase < first->Phase))
        {
            first = &row;
        }
    }
    return first ? first->Title + "\n" + first->Desc : "同じ種類のピースをなぞってつなげると消えます。";
}

// Adds a part that does not catch presses.
void AddPicture(const std::shared_ptr<Engine::GameObject>& object, Color color)
{
    UiFactory::AddImage(object, color)->SetRaycastTarget(false);
}
} // namespace

std::shared_ptr<FirstStageTutorial>
FirstStageTutorial::ShowIfDue(const std::shared_ptr<Engine::GameObject>& canvas, int stageId)
{
    if (!canvas || !canvas->GetComponentInChildren<BoardView>(true) || stageId != FirstStageId() ||
        TutorialService::IsCompleted(TutorialKey))
    {
        return nullptr;
    }
    // Just under the board, over the top of the party's area: the board and the goals stay in
    // sight, and presses reach the party's portraits through it.
    const auto board = InGameScreen::BoardArea();
    auto banner = UiFactory::Create("TutorialOverlay", canvas, {0.5f, 0}, {0, board.y - BannerHeight},
                                    {1080, BannerHeight});
    AddPicture(banner, BannerColor);
    auto tutorial = banner->AddComponent<FirstStageTutorial>();
    tutorial->_text = LessonText();
    // Three pieces of one kind and the line that links them.
    auto example = UiFactory::Create("TutorialExample", banner, {0, 0.5f}, {30, 0}, {230, 80});
    AddPicture(UiFactory::Create("Link", example, {0.5f, 0.5f}, {0, 0}, {170, 10}), LinkColor);
    for (int i = 0; i < 3; ++i)
    {
        AddPicture(UiFactory::Create("Piece", example, {0, 0.5f}, {static_cast<float>(i) * 85, 0}, {60, 60}),
                   ExampleColor);
    }
    auto text = UiFactory::AddText(
        UiFactory::Create("TutorialText", banner, {1, 0.5f}, {-20, 0}, {780, BannerHeight - 10}),
        tutorial->_text, 30, Engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    TutorialService::Complete(TutorialKey);
    return tutorial;
}

void FirstStageTutorial::Update()
{
    auto board = Engine::FindFirstObjectByType<BoardView>();
    if (!board)
    {
        return;
    }
    // A link clears pieces, and every clear scores.
    if (board->Field().Score().Score().Value() > 0)
    {
        GameObject()->SetActive(false);
    }
}

} // namespace Tessel
