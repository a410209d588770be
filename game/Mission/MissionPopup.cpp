/*
 * Lists the missions and pays out their rewards. Show opens the popup and calls Refresh, which
 * rebuilds the rows from MissionService; a row's button leads to Receive, which claims the reward,
 * sets the message and refreshes the rows again. BuildTemplate has to fill _list and _messageText:
 * without a list, Refresh returns before it asks the service.
 */
#include "game/Mission/MissionPopup.h"

#include "game/OutGame/RewardText.h"
#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"

#include "services/Heart/AddHeartException.h"
#include "services/Mission/MissionService.h"
#include "services/Time/GameClock.h"

#include "engine/Log/Log.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

using Engine::UiFactory;

std::shared_ptr<MissionPopup> MissionPopup::Show()
{
    auto popup = Open<MissionPopup>(TemplatePath);
    if (popup)
    {
        popup->Refresh();
    }
    return popup;
}

void MissionPopup::Refresh()
{
    auto list = _list.Get();
    if (!list)
    {
        return;
    }
    std::vector<PopupRows::Row> rows;
    for (const auto& mission : MissionService::Refresh(GameClock::GetNow()))
    {
        if (rows.size() == MaxRows)
        {
            break;
        }
        const int id = mission.Mission.MissionId;
        // IsReceived is tested first, because a received mission may still count as clear; the
        // button works only between clearing and receiving.
        const char* label = mission.IsReceived ? "受取済" : mission.IsClear ? "受け取る" : "未達成";
        rows.push_back({fmt::format("{}  {}/{}\n報酬: {}", mission.Mission.Title, mission.Progress,
                                    mission.Mission.ClearCount, RewardText::Of(mission.Prize)),
                        fmt::format("MissionReceiveButton{}", id), label,
                        mission.IsClear && !mission.IsReceived, [this, id] { Receive(id); }});
    }
    // Eight rows at 150 make 1200, the height BuildTemplate gives the list, so MaxRows, this
    // number and that height belong together.
    PopupRows::Fill(list, rows, 150);
}

void MissionPopup::Receive(int missionId)
{
    try
    {
        const auto reward = MissionService::ReceiveReward(missionId, GameClock::GetNow());
        SetMessage(RewardText::Of(reward) + " を受け取りました!");
    }
    catch (const AddHeartException& error)
    {
        // This error's own text is shown to the player; other exceptions go to the log and show a
        // fixed sentence.
        SetMessage(error.what());
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning(fmt::format("Mission {} reward refused: {}", missionId, error.what()));
        SetMessage("この報酬は受け取れません。");
    }
    // Runs after a failure too, so that the rows show the service's current state.
    Refresh();
}

void MissionPopup::SetMessage(std::string message)
{
    _message = std::move(message);
    if (auto text = _messageText.Get())
    {
        text->SetText(_message);
    }
}

void MissionPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<MissionPopup>();
    auto panel = PopupFrame::Build(root, {1000, 1600});
    PopupRows::AddTitle(panel, "ミッション");
    popup->_list = UiFactory::Create("MissionList", panel, {0.5f, 1}, {0, -170}, {920, 1200});
    popup->_messageText = UiFactory::AddText(
        UiFactory::Create("MissionMessage", panel, {0.5f, 0}, {0, 190}, {900, 70}), "", 34);
    PopupRows::AddButton(panel, "MissionCloseButton", "閉じる", {0.5f, 0}, {0, 50}, {380, 120},
                         PopupFrame::DeclineColor, popup, &MissionPopup::PressClose);
}

} // namespace Tessel
