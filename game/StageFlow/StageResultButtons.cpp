/*
 * Builds the retry and next buttons under a result panel and formats the text line for the
 * rewards. The stage id chosen at build time is fixed into each button's press handler, so a press
 * only opens PreStagePopup for that stage. The subscriptions belong to the panel and end with it.
 */
#include "game/StageFlow/StageResultButtons.h"

#include "game/OutGame/CurrencyNames.h"
#include "game/StageFlow/PreStagePopup.h"
#include "game/StageFlow/StageFlow.h"

#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

void StageResultButtons::Create(const std::shared_ptr<Engine::GameObject>& panel, int stageId)
{
    using Engine::UiFactory;
    auto retry = UiFactory::CreateButton("ResultRetryButton", panel, {0.5f, 0.25f}, {-200, 0}, {360, 120}, "リトライ",
                                         Engine::Color::FromBytes(120, 190, 255), 48);
    Engine::AddTo(retry->OnClick().Subscribe([stageId](const Engine::Unit&) { PreStagePopup::Show(stageId); }),
                  *panel);
    // An id of 0 means there is no next stage: the button is then grey and not interactable, so
    // its handler is not reached with 0.
    const int nextStageId = StageFlow::NextStageId(stageId);
    auto next = UiFactory::CreateButton("ResultNextButton", panel, {0.5f, 0.25f}, {200, 0}, {360, 120}, "つぎへ",
                                        nextStageId != 0 ? Engine::Color::FromBytes(120, 210, 120)
                                                         : Engine::Color::FromBytes(200, 200, 200),
                                        48);
    next->SetInteractable(nextStageId != 0);
    Engine::AddTo(next->OnClick().Subscribe([nextStageId](const Engine::Unit&) { PreStagePopup::Show(nextStageId); }),
                  *panel);
}

// Each reward adds two spaces, its name, a space and the signed amount, in list order; entries of
// the same type are not merged. An empty list gives the heading alone.
std::string StageResultButtons::RewardLine(const std::vector<StageRewardItem>& rewards)
{
    std::string line = "報酬";
    for (const auto& reward : rewards)
    {
        line += fmt::format("  {} +{}", CurrencyNames::Of(reward.Type), reward.Amount);
    }
    return line;
}

} // namespace Tessel
