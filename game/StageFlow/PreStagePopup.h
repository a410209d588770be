#pragma once

#include "game/Popups/GamePopup.h"

#include "puzzle/Stage/MissionDictionary.h"
#include "puzzle/Vocabulary/BoostItemType.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// The popup before a stage ("Prefab/UI/Popup/PreStagePopup"): the stage's number and goals
// (their pictures "PreStageGoal1" …, and as a line with the moves "PreStageGoals"), the party's power ("PreStagePower"), and the boost items of
// master data to choose ("PreStageBoostButton1" … by BoostItemType number, each with the count
// held; choosing one the player has none of buys one with money first). "PreStageStartButton"
// starts the stage (StageFlow::Start: the heart is spent only now, with the chosen boosts);
// "PreStageCancelButton" closes it, spending nothing. Main thread only.
class PreStagePopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/PreStagePopup";

    // Opens the popup for the stage; empty (logged) when it cannot be opened.
    static std::shared_ptr<PreStagePopup> Show(int stageId);
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    int StageId() const { return _stageId; }
    const std::vector<BoostItemType>& ChosenBoosts() const { return _chosen; }
    const std::string& GoalText() const { return _goalText; }
    const std::string& Notice() const { return _notice; }

    void Setup(int stageId);
    // Chooses the boost or takes it back.
    void PressBoost(BoostItemType type);
    void PressStart();
    void PressCancel();

    // The goals as listed: "ブリモ ×20  スコア ×5000".
    static std::string GoalLine(const MissionDictionary& missions);
    // The boost buttons' name.
    static std::string BoostButtonName(BoostItemType type);

private:
    void ShowGoalIcons(const MissionDictionary& missions);
    void ShowBoosts();
    void SetNotice(std::string notice);

    int _stageId = 0;
    std::vector<BoostItemType> _chosen;
    std::string _goalText;
    std::string _notice;
    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::GameObject> _goalIcons;
    Engine::Ref<Engine::Text> _goals;
    Engine::Ref<Engine::Text> _power;
    Engine::Ref<Engine::Text> _noticeText;
    std::map<BoostItemType, std::pair<Engine::Ref<Engine::Image>, Engine::Ref<Engine::Text>>> _boosts;
};

} // namespace Tessel
