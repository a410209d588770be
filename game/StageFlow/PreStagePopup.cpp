/*
 * Shows a stage before it is played and collects the boosts to take along. BuildTemplate lays out
 * the widgets and keeps references to those that change; Setup then fills them from the stage
 * services, the stage's JSON file and the player's party. PressBoost edits _chosen, buying a boost
 * first when none is held, and ShowBoosts redraws the buttons from that list. PressStart hands the
 * list to StageFlow::Start. Setup needs the references BuildTemplate stored, since it writes
 * through them.
 */
#include "game/StageFlow/PreStagePopup.h"

#include "game/Map/MapStages.h"
#include "game/InGame/BoardSprites.h"
#include "game/OutGame/CurrencyNames.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Popups/PopupFrame.h"
#include "game/StageFlow/StageFlow.h"

#include "puzzle/Stage/ProviderStageTextLoader.h"
#include "puzzle/Stage/StageJsonReader.h"
#include "services/Fluffer/EquipFlufferService.h"
#include "services/Fluffer/FlufferService.h"
#include "services/Item/BoostItemService.h"
#include "services/Item/ConvertUtility.h"
#include "services/Stage/StageService.h"
#include "services/Time/GameClock.h"
#include "shared/Resource/Provider/IResourceProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;

const Color BoostColor = Color::FromBytes(230, 230, 240);
const Color ChosenColor = Color::FromBytes(120, 210, 120);
const Color InfoColor = Color::FromBytes(255, 236, 210);
// Cells are 190 wide and 200 apart, so four take 790 of the row's 840 units. Further goals appear
// only in the text line.
constexpr std::size_t MaxGoalIcons = 4;
// The order here is the button order, left to right and then down. A boost missing from this list
// gets no button and no entry in _boosts.
constexpr BoostItemType BoostTypes[] = {BoostItemType::Move3, BoostItemType::Rainbow, BoostItemType::Bomb,
                                        BoostItemType::ScoreUp10};

std::string GoalName(ClearConditionsType type)
{
    switch (type)
    {
    case ClearConditionsType::Brimo:
        return "ブリモ";
    case ClearConditionsType::Kelvo:
        return "ケルヴォ";
    case ClearConditionsType::Tufin:
        return "トゥフィン";
    case ClearConditionsType::Sorra:
        return "ソラ";
    case ClearConditionsType::Mivel:
        return "ミヴェル";
    case ClearConditionsType::Score:
        return "スコア";
    case ClearConditionsType::Cat:
        return "ネコ";
    case ClearConditionsType::Yarrel:
        return "ヤーレル";
    case ClearConditionsType::Corn:
        return "コーン";
    case ClearConditionsType::Dust:
        return "ほこり";
    case ClearConditionsType::Bubble:
        return "あわ";
    case ClearConditionsType::Cage:
        return "かご";
    case ClearConditionsType::Gold:
        return "金のタイル";
    case ClearConditionsType::Garage:
        return "ガレージ";
    case ClearConditionsType::Boss:
        return "ボス";
    // A type without a case falls back to its enum name, so a new goal still shows some text.
    default:
        return EnumName(type);
    }
}

// The stage's goals and moves from its file, read through the locator's resource provider bound
// to the active scene; no goals (logged) when the file cannot be read.
StageJsonReader ReadStage(const std::string& jsonPath)
{
    StageJsonReader reader;
    try
    {
        auto provider =
            Shared::Utility::Locator::Instance()->Resolve<Shared::Utility::Resource::Provider::IResourceProvider>();
        if (provider)
        {
            reader.SetFieldPieces(jsonPath,
                                  ProviderStageTextLoader(provider, Engine::SceneManager::GetActiveScene().Name()));
        }
    }
    catch (const std::exception& error)
    {
        // The goals are only displayed here, so an unreadable file is logged and the popup still
        // opens.
        Engine::Log::Warning(fmt::format("the goals of {} cannot be read: {}", jsonPath, error.what()));
    }
    return reader;
}

// Names come from EquippedFluffers and power from PartyList, two separate lists, so the sum covers
// what PartyList returns even when no name is listed.
std::string PartyText()
{
    std::string names;
    int power = 0;
    for (const auto& member : EquipFlufferService::EquippedFluffers())
    {
        const auto fluffer = FlufferService::FetchFluffer(member.CharaId, member.SkinId);
        // A fluffer that cannot be fetched is shown by its CharaId, so the party does not look one
        // member short.
        names += (names.empty() ? "" : "・") + (fluffer ? fluffer->SkinName : std::to_string(member.CharaId));
    }
    for (const auto& member : EquipFlufferService::PartyList())
    {
        power += member.Power;
    }
    return fmt::format("パーティのパワー {}\n{}", power, names.empty() ? "（キャラがいません）" : names);
}
} // namespace

// Keeps the order of missions and puts two spaces between entries; no missions give an empty
// string.
std::string PreStagePopup::GoalLine(const MissionDictionary& missions)
{
    std::string line;
    for (const auto& [type, count] : missions)
    {
        line += fmt::format("{}{} ×{}", line.empty() ? "" : "  ", GoalName(type), count);
    }
    return line;
}

// Uses the enum's number and not the button's position, so reordering BoostTypes does not rename a
// button.
std::string PreStagePopup::BoostButtonName(BoostItemType type)
{
    return fmt::format("PreStageBoostButton{}", static_cast<int>(type));
}

std::shared_ptr<PreStagePopup> PreStagePopup::Show(int stageId)
{
    auto popup = Open<PreStagePopup>(TemplatePath);
    if (popup)
    {
        popup->Setup(stageId);
    }
    return popup;
}

void PreStagePopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<PreStagePopup>();
    auto panel = PopupFrame::Build(root, {960, 1440});
    popup->_panel = panel;
    popup->_title = UiFactory::AddText(UiFactory::Create("PreStageTitle", panel, {0.5f, 1}, {0, -60}, {860, 100}), "",
                                       64);
    auto goals = UiFactory::Create("PreStageGoalPanel", panel, {0.5f, 1}, {0, -180}, {880, 220});
    UiFactory::AddImage(goals, InfoColor);
    UiFactory::AddText(UiFactory::Create("Label", goals, {0.5f, 1}, {0, -10}, {840, 50}), "目標", 36);
    popup->_goalIcons = UiFactory::Create("PreStageGoalIcons", goals, {0.5f, 0}, {0, 62}, {840, 96});
    popup->_goals = UiFactory::AddText(UiFactory::Create("PreStageGoals", goals, {0.5f, 0}, {0, 8}, {840, 50}), "",
                                       34);
    auto party = UiFactory::Create("PreStagePartyPanel", panel, {0.5f, 1}, {0, -420}, {880, 170});
    UiFactory::AddImage(party, InfoColor);
    popup->_power = UiFactory::AddText(UiFactory::Create("PreStagePower", party, {0.5f, 0.5f}, {0, 0}, {840, 150}), "",
                                       38);
    UiFactory::AddText(UiFactory::Create("BoostLabel", panel, {0.5f, 1}, {0, -610}, {860, 60}), "ブースト", 40);
    for (std::size_t i = 0; i < std::size(BoostTypes); ++i)
    {
        const auto type = BoostTypes[i];
        // Two columns 440 apart and rows 190 apart: index 0 lands at (-220, -690), 1 at (220,
        // -690), 2 at (-220, -880) and 3 at (220, -880).
        auto button = UiFactory::CreateButton(BoostButtonName(type), panel, {0.5f, 1},
                                              {(i % 2 == 0 ? -220.0f : 220.0f), -690 - 190.0f * static_cast<float>(i / 2)},
                                              {420, 170}, "", BoostColor, 34);
        // ShowBoosts recolours the image and rewrites the text on every redraw, so both are looked
        // up once here and stored under the boost's type.
        popup->_boosts[type] = {button->GameObject()->GetComponent<Engine::Image>(),
                                button->GameObject()->GetComponentInChildren<Engine::Text>(true)};
        // The type is captured by value because the loop variable is gone when the press comes.
        // AddTo ties the subscription to the popup that self points to.
        Engine::AddTo(button->OnClick().Subscribe([self = popup.get(), type](const Engine::Unit&) { self->PressBoost(type); }),
                      *popup);
    }
    popup->_noticeText =
        UiFactory::AddText(UiFactory::Create("PreStageNotice", panel, {0.5f, 0}, {0, 200}, {860, 70}), "", 34,
                           Engine::TextAnchor::MiddleCenter, Color::FromBytes(210, 60, 60));
    auto start = UiFactory::CreateButton("PreStageStartButton", panel, {0.5f, 0}, {200, 60}, {380, 130}, "スタート",
                                         PopupFrame::AgreeColor, 50);
    auto cancel = UiFactory::CreateButton("PreStageCancelButton", panel, {0.5f, 0}, {-200, 60}, {380, 130}, "やめる",
                                          PopupFrame::DeclineColor, 50);
    Engine::AddTo(start->OnClick().Subscribe([self = popup.get()](const Engine::Unit&) { self->PressStart(); }), *popup);
    Engine::AddTo(cancel->OnClick().Subscribe([self = popup.get()](const Engine::Unit&) { self->PressCancel(); }),
                  *popup);
}

void PreStagePopup::Setup(int stageId)
{
    _stageId = stageId;
    // Has to come before ShowBoosts below, or the buttons would still be drawn with the earlier
    // choices ticked.
    _chosen.clear();
    const auto stage = StageService::GetStage(stageId);
    // The title shows the map entry's Number, not the stage id; it stays 0 when no map stage has
    // this id.
    int number = 0;
    for (const auto& each : MapStages::Fetch())
    {
        if (each.StageId == stageId)
        {
            number = each.Number;
        }
    }
    // Each reference is checked on its own, so one missing widget does not keep the others from
    // being filled.
    if (auto title = _title.Get())
    {
        title->SetText(fmt::format("ステージ {}", number));
    }
    if (stage)
    {
        const auto reader = ReadStage(stage->JsonPath);
        // The moves are added after the goals: one goal of 20 Brimo and 25 moves give "ブリモ ×20  手数
        // 25".
        _goalText = GoalLine(reader.MissionDic()) + fmt::format("  手数 {}", reader.Moves());
        ShowGoalIcons(reader.MissionDic());
    }
    if (auto goals = _goals.Get())
    {
        goals->SetText(_goalText);
    }
    if (auto power = _power.Get())
    {
        power->SetText(PartyText());
    }
    ShowBoosts();
    SetNotice("");
}

void PreStagePopup::ShowGoalIcons(const MissionDictionary& missions)
{
    auto row = _goalIcons.Get();
    if (!row)
    {
        return;
    }
    const auto scene = Engine::SceneManager::GetActiveScene().Name();
    for (std::size_t i = 0; i < missions.size() && i < MaxGoalIcons; ++i)
    {
        const auto [type, count] = missions[i];
        // Centres the row around x 0: one goal sits at 0, three at -200, 0 and 200, four at -300,
        // -100, 100 and 300. The unsigned "- 1" cannot wrap, because the loop body runs only when
        // there is at least one goal.
        const float x = (static_cast<float>(i) - static_cast<float>(std::min(missions.size(), MaxGoalIcons) - 1) / 2) * 200;
        auto goal = UiFactory::Create(fmt::format("PreStageGoal{}", i + 1), row, {0.5f, 0.5f}, {x, 0}, {190, 96});
        const int value = static_cast<int>(type);
        // Only goals from Brimo to Mivel get a board picture. The cast below relies on
        // ClearConditionsType and FieldPieceType giving these pieces the same numbers, so
        // renumbering either enum would show wrong icons.
        if (value >= static_cast<int>(ClearConditionsType::Brimo) && value <= static_cast<int>(ClearConditionsType::Mivel))
        {
            OutGameAssets::AddSprite(UiFactory::Create("Icon", goal, {0, 0.5f}, {0, 0}, {90, 90}),
                                     BoardSprites::PiecePath(static_cast<FieldPieceType>(value)), scene, InfoColor);
            UiFactory::AddText(UiFactory::Create("Count", goal, {1, 0.5f}, {0, 0}, {100, 90}), fmt::format("×{}", count),
                               36, Engine::TextAnchor::MiddleLeft);
        }
        else
        {
            // Without a picture the name takes its place, and the text gets the full 190 units of
            // the cell.
            UiFactory::AddText(UiFactory::Create("Count", goal, {0.5f, 0.5f}, {0, 0}, {190, 90}),
                               fmt::format("{}\n×{}", GoalName(type), count), 30);
        }
    }
}

void PreStagePopup::ShowBoosts()
{
    // One time is taken for the whole pass, so all buttons judge unlimited use at the same moment.
    const auto now = GameClock::GetNow();
    for (auto& [type, shown] : _boosts)
    {
        const auto item = BoostItemService::FetchBoostItem(type);
        const bool isChosen = std::find(_chosen.begin(), _chosen.end(), type) != _chosen.end();
        // The dash stays when the service has no item for the type.
        std::string label = "—";
        if (item)
        {
            const int held = BoostItemService::Amount(item->ItemId);
            // Unlimited use wins over the count, and the count over the price: 3 held shows "所持
            // 3", while 0 held shows what a press would cost.
            label = BoostItemService::IsInfinite(item->ItemId, now) ? fmt::format("{}\n使い放題", item->Name)
                    : held > 0 ? fmt::format("{}\n所持 {}", item->Name, held)
                               : fmt::format("{}\n{}", item->Name,
                                             CurrencyNames::Price(ConvertUtility::Str2ItemType(item->CostItemType),
                                                                  item->CostItemVal));
        }
        if (auto image = shown.first.Get())
        {
            image->SetColor(isChosen ? ChosenColor : BoostColor);
        }
        if (auto text = shown.second.Get())
        {
            text->SetText((isChosen ? "✓ " : "") + label);
        }
    }
}

void PreStagePopup::PressBoost(BoostItemType type)
{
    if (IsClosed())
    {
        return;
    }
    const auto chosen = std::find(_chosen.begin(), _chosen.end(), type);
    // A second press takes the boost back. It only edits _chosen; nothing here undoes a purchase
    // made by an earlier press.
    if (chosen != _chosen.end())
    {
        _chosen.erase(chosen);
        ShowBoosts();
        return;
    }
    const auto item = BoostItemService::FetchBoostItem(type);
    if (!item)
    {
        return;
    }
    // Unlimited use counts as held even at an amount of 0, so such a boost is never bought here.
    const bool isHeld =
        BoostItemService::Amount(item->ItemId) > 0 || BoostItemService::IsInfinite(item->ItemId, GameClock::GetNow());
    // Buy is reached only when nothing is held. When it answers false the boost stays unchosen and
    // the notice tells the player why.
    if (!isHeld && !BoostItemService::Buy(type))
    {
        SetNotice(std::string(CurrencyNames::Money) + "が足りません。");
        return;
    }
    // The search above has already ruled out a duplicate, so _chosen holds a type once at most, in
    // the order of pressing.
    _chosen.push_back(type);
    SetNotice("");
    ShowBoosts();
}

void PreStagePopup::PressStart()
{
    if (IsClosed())
    {
        return;
    }
    // On false the popup stays open with its choices kept, so the player can try again or cancel.
    if (StageFlow::Start(_stageId, _chosen))
    {
        Close();
    }
}

void PreStagePopup::PressCancel()
{
    Close();
}

void PreStagePopup::SetNotice(std::string notice)
{
    // The member is set even when the text widget is gone, so Notice() still answers. The widget
    // reads _notice because the parameter has been moved from.
    _notice = std::move(notice);
    if (auto text = _noticeText.Get())
    {
        text->SetText(_notice);
    }
}

} // namespace Tessel
