/*
 * Builds the debug menu from tables and turns each press into a service call. Most presses hand a
 * function to Apply, which runs it, logs it and shows its text or the message of the exception it
 * threw. Value and Number read the fields inside that function, so bad input ends as a refusal in
 * the status text. Setting coins takes longer: the press starts a task kept in _coins, and Update
 * reports it when it is done. _isChanged remembers that a change went through, for PressClose.
 */
#include "game/Debug/DebugMenuPopup.h"

#include "game/Advert/GiftBoxAdFlow.h"
#include "game/Debug/ProblemReportFlow.h"
#include "game/OutGame/OpenScene.h"
#include "game/OutGame/RewardText.h"
#include "game/Popups/PopupClick.h"
#include "game/Popups/PopupFrame.h"
#include "game/Scenes/InGameContext.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/TitleContext.h"
#include "game/Start/TesselApplicationStarter.h"

#include "services/Debug/DebugPlayerTools.h"
#include "services/Fluffer/EquipFlufferService.h"
#include "services/Heart/HeartService.h"
#include "services/Item/ItemService.h"
#include "services/Parameter/ParameterService.h"
#include "services/Report/ProblemReport.h"
#include "services/Reward/RewardService.h"
#include "services/Stage/StageService.h"
#include "services/Time/GameClock.h"

#include "data/DataModel.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Tessel
{

namespace
{

using Engine::UiFactory;

const Engine::Color FieldColor = Engine::Color::White();
const Engine::Color ActionColor = Engine::Color::FromBytes(120, 180, 255);
const Engine::Color DangerColor = Engine::Color::FromBytes(240, 110, 110);
// Rows are placed downwards from the panel's top edge: row 4 sits at -250 - 112 * 4 = -698. Fields
// are 96 high, which leaves 16 between rows.
constexpr float RowTop = -250;
constexpr float RowStep = 112;

struct FieldRow
{
    const char* label;
    const char* input;
    const char* placeholder;
};

// The order must match Field: the row number indexes this table and _fields alike, and
// FieldButtons names its rows by the same numbers.
constexpr FieldRow Rows[] = {
    {"ハート", "DebugHeartsInput", "0〜5"},
    {"マネー", "DebugMoneyInput", "1000"},
    {"無償コイン", "DebugCoinsInput", "300"},
    {"アイテム", "DebugItemInput", "BoostItem 1 0 5"},
    {"ステージ", "DebugStageInput", "3"},
    {"ステージファイル", "DebugStageFileInput", "stage_03.json"},
    {"時計 (時間)", "DebugClockOffsetInput", "24"},
};

struct RowButton
{
    const char* name;
    const char* label;
    float x;
    float width;
    // A member pointer lets one loop connect each button of a table to its own press method.
    void (DebugMenuPopup::*press)();
};

// The buttons beside the fields, by row.
const std::vector<std::pair<int, RowButton>> FieldButtons{
    {0, {"DebugSetHeartsButton", "設定", 360, 220, &DebugMenuPopup::PressSetHearts}},
    {1, {"DebugSetMoneyButton", "設定", 360, 220, &DebugMenuPopup::PressSetMoney}},
    {2, {"DebugSetCoinsButton", "設定", 360, 220, &DebugMenuPopup::PressSetCoins}},
    {3, {"DebugGrantItemButton", "付与", 360, 220, &DebugMenuPopup::PressGrantItem}},
    {4, {"DebugUnlockStageButton", "解放", 165, 190, &DebugMenuPopup::PressUnlockStage}},
    {4, {"DebugClearStageButton", "クリア", 375, 190, &DebugMenuPopup::PressClearStage}},
    {5, {"DebugStartStageFileButton", "開始", 360, 220, &DebugMenuPopup::PressStartStageFile}},
    {6, {"DebugSetClockButton", "設定", 360, 220, &DebugMenuPopup::PressSetClock}},
};

// The buttons below the fields, two to a row.
const std::vector<RowButton> ActionButtons{
    {"DebugGrantAllCharactersButton", "全キャラ付与", -230, 420, &DebugMenuPopup::PressGrantAllCharacters},
    {"DebugAdRewardButton", "広告報酬", 230, 420, &DebugMenuPopup::PressAdReward},
    {"DebugShowLogButton", "ログ表示", -230, 420, &DebugMenuPopup::PressShowLog},
    {"DebugSendReportButton", "不具合報告", 230, 420, &DebugMenuPopup::PressSendReport},
};

// The text cut to at most the bytes, never inside a character.
std::string CutUtf8(const std::string& text, std::size_t bytes)
{
    if (text.size() <= bytes)
    {
        return text;
    }
    // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back until it stands
    // before a first byte. Two characters of 3 bytes cut to 4 bytes: byte 4 is a continuation,
    // byte 3 starts the second character, so 3 bytes remain. Reading text[bytes] is in range
    // because the text is longer than the limit here.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
    {
        --bytes;
    }
    return text.substr(0, bytes);
}

// The field's row widths: a wide field where one narrow button follows, narrower beside two.
float FieldWidth(int row)
{
    // Row 4 is the stage row, whose two buttons start at 70; a field of 220 ends at 20, while one
    // of 380 would run under them to 180.
    return row == 4 ? 220 : 380;
}

} // namespace

std::shared_ptr<DebugMenuPopup> DebugMenuPopup::Show()
{
    return Open<DebugMenuPopup>(TemplatePath);
}

void DebugMenuPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<DebugMenuPopup>();
    auto panel = PopupFrame::Build(root, {1040, 1860});
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -50}, {900, 80}), "デバッグメニュー",
                       52);
    popup->_statusText = UiFactory::AddText(
        UiFactory::Create("DebugStatusText", panel, {0.5f, 1}, {0, -140}, {960, 110}), "", 28);
    for (int row = 0; row < FieldCount; ++row)
    {
        const float y = RowTop - RowStep * static_cast<float>(row);
        UiFactory::AddText(
            UiFactory::Create(std::string(Rows[row].input) + "Label", panel, {0.5f, 1}, {-350, y}, {280, 96}),
            Rows[row].label, 30, Engine::TextAnchor::MiddleLeft);
        const float width = FieldWidth(row);
        // The position is the field's centre, so half the width is added to keep the left edge at
        // -200: width 380 gives -10, width 220 gives -90.
        popup->_fields[row] =
            UiFactory::CreateInputField(Rows[row].input, panel, {0.5f, 1}, {-200 + width / 2, y}, {width, 96},
                                        Rows[row].placeholder, FieldColor, 32);
    }
    for (const auto& [row, button] : FieldButtons)
    {
        const float y = RowTop - RowStep * static_cast<float>(row);
        OnClick(UiFactory::CreateButton(button.name, panel, {0.5f, 1}, {button.x, y}, {button.width, 96},
                                        button.label, ActionColor, 32),
                popup, button.press);
    }
    // Continues right below the last field row: -250 - 112 * 7 = -1034.
    float y = RowTop - RowStep * FieldCount;
    for (std::size_t i = 0; i < ActionButtons.size(); ++i)
    {
        const auto& button = ActionButtons[i];
        OnClick(UiFactory::CreateButton(button.name, panel, {0.5f, 1}, {button.x, y}, {button.width, 96},
                                        button.label, ActionColor, 32),
                popup, button.press);
        // An odd index ends a pair, so only then does the next row begin. After four buttons y is
        // -1258, and the log text hangs below that; an odd number of buttons would leave y on a
        // row in use.
        if (i % 2 == 1)
        {
            y -= RowStep;
        }
    }
    popup->_logText =
        UiFactory::AddText(UiFactory::Create("DebugLogText", panel, {0.5f, 1}, {0, y - 30}, {960, 400}), "",
                           20, Engine::TextAnchor::UpperLeft);
    OnClick(UiFactory::CreateButton("DebugResetDataButton", panel, {0.5f, 0}, {-230, 50}, {420, 110},
                                    "データリセット", DangerColor, 34),
            popup, &DebugMenuPopup::PressResetData);
    OnClick(UiFactory::CreateButton("DebugMenuCloseButton", panel, {0.5f, 0}, {230, 50}, {420, 110}, "閉じる",
                                    PopupFrame::DeclineColor, 34),
            popup, &DebugMenuPopup::PressClose);
}

void DebugMenuPopup::Start()
{
    // Shows the player's state before the first press, with no result under it.
    ShowStatus("");
}

void DebugMenuPopup::Update()
{
    if (!_coins || !_coins->IsDone())
    {
        return;
    }
    // Moving the task out empties _coins, so the result is reported once and PressSetCoins accepts
    // a new press.
    auto coins = std::move(_coins);
    // The result is read inside Apply, so an exception from a failed task is shown as a refusal.
    Apply([&] { return fmt::format("無償コイン {} (サーバー)", coins->Result()); });
}

std::string DebugMenuPopup::Value(Field field) const
{
    // A field that is gone reads as empty text, which Number refuses.
    const auto input = _fields[static_cast<int>(field)].Get();
    return input ? input->Text() : std::string();
}

int DebugMenuPopup::Number(Field field) const
{
    const auto text = Value(field);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one int: "", "3a", " 3", "+3" and numbers too large for an int are
    // refused. "-5" passes, so a range check is up to the called service.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        throw std::invalid_argument(fmt::format("\"{}\" は整数ではありません", text));
    }
    return value;
}

// The change must throw to refuse, as a returned text counts as success and sets _isChanged.
// Callers put their input reading inside it for the same reason.
void DebugMenuPopup::Apply(const std::function<std::string()>& change)
{
    try
    {
        const auto result = change();
        _isChanged = true;
        Engine::Log::Info("[Debug] " + result);
        ShowStatus(result);
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning(std::string("[Debug] refused: ") + error.what());
        ShowStatus(std::string("できません: ") + error.what());
    }
}

void DebugMenuPopup::ShowStatus(std::string result)
{
    const auto now = GameClock::GetNow();
    // The menu can be open before hearts were set up, so they are initialised here, but only once
    // the player's heart data is in the cache.
    if (!HeartService::IsInitialized() && DataModel::PlayerCacheInstance().PlayerHeartEntity())
    {
        HeartService::InitializeHeart();
    }
    if (HeartService::IsInitialized())
    {
        // Brings the hearts up to the current time before the count is read below.
        HeartService::UpdateHeartInfo(now);
    }
    // The offset is held in seconds and shown in whole hours with its sign: 86400 gives +24h.
    _status = fmt::format("ハート {}/{}  マネー {}  時計 {:+}h\n{}", HeartService::CurrentHeartCount(),
                          HeartService::MaxHeart(), ItemService::Amount(ItemType::Money),
                          GameClock::DebugOffset() / 3600, result);
    if (auto text = _statusText.Get())
    {
        text->SetText(_status);
    }
}

void DebugMenuPopup::PressSetHearts()
{
    Apply(
        [&]
        {
            DebugPlayerTools::SetHearts(Number(Field::Hearts), GameClock::GetNow());
            return fmt::format("ハートを {} にしました", HeartService::CurrentHeartCount());
        });
}

void DebugMenuPopup::PressSetMoney()
{
    Apply(
        [&]
        {
            DebugPlayerTools::SetMoney(Number(Field::Money));
            return fmt::format("マネーを {} にしました", ItemService::Amount(ItemType::Money));
        });
}

void DebugMenuPopup::PressSetCoins()
{
    // One request at a time: replacing a running task would lose its result. Further presses do
    // nothing until Update has taken the task.
    if (_coins)
    {
        return;
    }
    Apply(
        [&]
        {
            _coins = std::make_unique<Engine::RunningTask<int>>(
                Engine::StartTask(DebugPlayerTools::SetFreeCoins(Number(Field::Coins), GameClock::GetNow())));
            // This text only says that the request has started; Update shows the number the task
            // returns.
            return std::string("無償コインをサーバーに送っています…");
        });
}

void DebugMenuPopup::PressGrantItem()
{
    Apply(
        [&]
        {
            // Parsing comes first, so text that makes it throw grants nothing.
            const auto reward = DebugPlayerTools::ParseItem(Value(Field::Item));
            RewardService::Grant(reward, GameClock::GetNow());
            return RewardText::Of(reward) + " を付与しました";
        });
}

void DebugMenuPopup::PressGrantAllCharacters()
{
    Apply(
        []
        {
            return fmt::format("キャラクターを {} 体付与しました",
                               DebugPlayerTools::GrantAllFluffers(GameClock::GetNow()));
        });
}

void DebugMenuPopup::PressUnlockStage()
{
    Apply(
        [&]
        {
            // Number runs before the service call, so a bad stage id throws with no stage touched.
            DebugPlayerTools::UnlockStage(Number(Field::Stage));
            return fmt::format("ステージ {} を解放しました", Number(Field::Stage));
        });
}

void DebugMenuPopup::PressClearStage()
{
    Apply(
        [&]
        {
            DebugPlayerTools::ClearStage(Number(Field::Stage));
            return fmt::format("ステージ {} をクリアにしました", Number(Field::Stage));
        });
}

void DebugMenuPopup::PressStartStageFile()
{
    Apply(
        [&]
        {
            const auto path = Value(Field::StageFile);
            if (path.empty())
            {
                throw std::invalid_argument("ステージファイルを入力してください");
            }
            // A file of a master stage plays as that stage (its result is recorded); another one
            // plays on its own.
            const auto& stages = DataModel::IngameCacheInstance().Entities<StageEntity>();
            // The path must equal JsonPath exactly to count as a master stage.
            const auto stage = std::find_if(stages.begin(), stages.end(),
                                            [&](const StageEntity& each) { return each.JsonPath == path; });
            auto data = stage != stages.end()
                            ? StageService::BuildInGameData(stage->StageId)
                            : InGameData(path, EquipFlufferService::PartyList(), {}, ParameterService::All());
            OpenScene(SceneNames::InGame, std::make_shared<InGameContext>(InGameContext{std::move(data)}));
            // Close is called directly because PressClose could open the map over the scene just
            // requested. It comes last, so a failure while building the stage data leaves the menu
            // open with the reason shown.
            Close();
            return path + " を開始します";
        });
}

void DebugMenuPopup::PressSetClock()
{
    Apply(
        [&]
        {
            // Widening to 64 bits before multiplying avoids an overflow: 600000 hours are
            // 2160000000 seconds, more than a 32-bit int holds. The typed value replaces the
            // offset and is not added to it, so 0 returns to real time.
            GameClock::SetDebugOffset(std::int64_t{Number(Field::ClockOffset)} * 3600);
            return fmt::format("時計を {:+} 時間ずらしました", GameClock::DebugOffset() / 3600);
        });
}

void DebugMenuPopup::PressAdReward()
{
    // Needs no Apply, as the flow tells its outcome in notices of its own.
    GiftBoxAdFlow::Start();
}

void DebugMenuPopup::PressShowLog()
{
    std::string text;
    for (const auto& line : ProblemReport::MaskedLogLines(LogLinesShown))
    {
        // With 88 bytes a line of 3-byte characters keeps 29 of them, 87 bytes.
        text += CutUtf8(line, LogLineBytesShown) + "\n";
    }
    if (auto log = _logText.Get())
    {
        log->SetText(text);
    }
    // Calls ShowStatus directly, since reading the log changes nothing and must not set
    // _isChanged.
    ShowStatus("最新のログを表示しました");
}

void DebugMenuPopup::PressSendReport()
{
    ProblemReportFlow::Send("debug menu", "デバッグメニューから送信");
}

void DebugMenuPopup::PressResetData()
{
    Apply(
        [&]
        {
            DebugPlayerTools::ResetPlayerData();
            // The clock offset is not part of the player's data, so it is cleared separately;
            // otherwise the new data would start at a shifted time.
            GameClock::SetDebugOffset(0);
            TesselApplicationStarter::Reboot();
            OpenScene(SceneNames::Title, std::make_shared<TitleContext>(TitleContext{SceneNames::Title}));
            Close();
            return std::string("プレイヤーデータをリセットしました");
        });
}

// A refused change leaves _isChanged false, so closing after refusals alone does not reload the
// map. In other scenes the menu just closes.
void DebugMenuPopup::PressClose()
{
    Close();
    // The map shows the player's state as it was built: open it again to show the changes.
    if (_isChanged && Engine::SceneManager::GetActiveScene().Name() == SceneNames::Map)
    {
        OpenScene(SceneNames::Map, std::make_shared<MapContext>());
    }
}

} // namespace Tessel
