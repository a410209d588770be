#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>

namespace Tessel
{

// The debug menu ("Prefab/UI/Popup/DebugMenuPopup"). Each row takes a value typed into its field
// and applies it through the services the screens use (DebugPlayerTools, GameClock):
//   DebugHeartsInput + DebugSetHeartsButton       hearts to count
//   DebugMoneyInput + DebugSetMoneyButton         money held
//   DebugCoinsInput + DebugSetCoinsButton         free coins, on the game server
//   DebugItemInput + DebugGrantItemButton         an item "Type id1 id2 value" (RewardService)
//   DebugStageInput + DebugUnlockStageButton / DebugClearStageButton   a stage id
//   DebugStageFileInput + DebugStartStageFileButton   a stage file under Json/ ("stage_03.json"), no heart
//   DebugClockOffsetInput + DebugSetClockButton   the game clock's offset in hours
// and the buttons DebugGrantAllCharactersButton, DebugAdRewardButton (the gift box's
// advertisement reward), DebugShowLogButton (the last log lines in DebugLogText),
// DebugSendReportButton (a problem report), DebugResetDataButton (empties the player's data and
// returns to the title) and DebugMenuCloseButton (which opens the map again after a change, so it
// shows the change). "DebugStatusText" shows the player's hearts,
// money and clock offset and what the last press did. Main thread only.
class DebugMenuPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/DebugMenuPopup";
    static constexpr std::size_t LogLinesShown = 14;
    static constexpr std::size_t LogLineBytesShown = 88;

    static std::shared_ptr<DebugMenuPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    const std::string& Status() const { return _status; }

    void PressSetHearts();
    void PressSetMoney();
    void PressSetCoins();
    void PressGrantItem();
    void PressGrantAllCharacters();
    void PressUnlockStage();
    void PressClearStage();
    void PressStartStageFile();
    void PressSetClock();
    void PressAdReward();
    void PressShowLog();
    void PressSendReport();
    void PressResetData();
    void PressClose();

protected:
    void Start() override;
    void Update() override;

private:
    enum class Field
    {
        Hearts,
        Money,
        Coins,
        Item,
        Stage,
        StageFile,
        ClockOffset,
    };
    static constexpr int FieldCount = 7;

    std::string Value(Field field) const;
    int Number(Field field) const;
    // Runs the change and shows what it did, or why it was refused.
    void Apply(const std::function<std::string()>& change);
    void ShowStatus(std::string result);

    Engine::Ref<Engine::InputField> _fields[FieldCount];
    Engine::Ref<Engine::Text> _statusText;
    Engine::Ref<Engine::Text> _logText;
    std::string _status;
    bool _isChanged = false;
    std::unique_ptr<Engine::RunningTask<int>> _coins;
};

} // namespace Tessel
