/*
 * Builds the gacha screen and runs its plays. Build collects the unlocked gachas and lays out the
 * tabs; ShowGacha rebuilds the panel for one of them and refills _options, the list whose indices
 * the play buttons carry. PressPlay starts a task into _play, and while that is set, tab changes,
 * further plays and leaving are ignored. Update polls the task and calls OnPlayed once it is done,
 * which refreshes the header and shows either the results or a refusal.
 */
#include "game/Gacha/GachaView.h"

#include "game/Gacha/GachaItemName.h"
#include "game/OutGame/BalanceHeader.h"
#include "game/OutGame/CurrencyNames.h"
#include "game/OutGame/OpenScene.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Popups/ChoicePopup.h"
#include "game/Popups/MessagePopup.h"
#include "game/Shop/ShopPopup.h"
#include "game/Scenes/GameCanvas.h"
#include "game/Scenes/MapContext.h"
#include "game/Scenes/SceneNames.h"

#include "data/DataModel.h"
#include "services/Gacha/GachaLotService.h"
#include "services/Gacha/GachaPlayLimit.h"
#include "services/Gacha/GachaService.h"
#include "services/Item/ConvertUtility.h"
#include "services/Time/GameClock.h"

#include "engine/Log/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;
using Gacha::ResultCode;

const Color BackgroundColor = Color::FromBytes(255, 226, 240);
const Color PanelColor = Color::FromBytes(255, 250, 252);
const Color TabColor = Color::FromBytes(250, 200, 220);
const Color ShownTabColor = Color::FromBytes(240, 110, 160);
const Color PlayColor = Color::FromBytes(255, 150, 60);
const Color BackColor = Color::FromBytes(190, 190, 190);
const Color CapsuleColor = Color::FromBytes(120, 200, 255);
const Color UsedUpColor = Color::FromBytes(200, 200, 200);
const Color ResultCellColor = Color::FromBytes(255, 236, 246);
const Color RarityColor = Color::FromBytes(230, 150, 0);
const Color NewColor = Color::FromBytes(230, 60, 90);

// Rows of the rate list shown before it is cut short.
constexpr std::size_t ShownRates = 10;
// Build keeps this many gachas after sorting; the ones behind them get no tab and cannot be shown.
constexpr std::size_t MaxTabs = 4;
// ShowGacha cuts _options to this many, so an option behind them has no button and PressPlay
// rejects its index.
constexpr std::size_t MaxOptions = 3;
// The result cells: five a row, two rows (a ten-draw).
constexpr std::size_t ResultColumns = 5;
// Rewards past this number still count towards the total in the result text, but get no cell and
// no entry in Results().
constexpr std::size_t MaxResults = 10;

// The player's text for a play that did not succeed. Only the two cases about a missing balance
// use costType. Codes without a case, among them the Fail that OnPlayed sets after an exception,
// get the general text at the end.
std::string Refusal(ResultCode code, ItemType costType)
{
    switch (code)
    {
    case ResultCode::LackMoney:
    case ResultCode::FailCoinCost:
        return CurrencyNames::Of(costType) + "が足りません。";
    case ResultCode::LimitOver:
        return "このガチャはもう引けません。";
    case ResultCode::OutOfTerm:
        return "開催期間外のガチャです。";
    case ResultCode::LotFail:
        return "抽選に失敗しました。";
    case ResultCode::UseCostFail:
        return "通信に失敗しました。\n通信環境の良いところで再度お試しください。";
    default:
        return "ガチャを引けませんでした。";
    }
}
} // namespace

std::shared_ptr<GachaView> GachaView::Build()
{
    auto canvas = GameCanvas::Create("GachaView");
    auto view = canvas->AddComponent<GachaView>();
    // Taken once before the loop, so all gachas are judged at the same moment.
    const auto now = GameClock::GetNow();
    for (const auto& gacha : DataModel::GachaCacheInstance().Entities<Gacha::GachaBaseEntity>())
    {
        if (GachaService::IsUnlockGacha(gacha, now))
        {
            view->_gachas.push_back(gacha);
        }
    }
    // Sorting comes before the cut below, so the gachas dropped are those with the highest
    // DisplayOrder. The sort is stable: equal values keep the order in which they were collected.
    std::stable_sort(view->_gachas.begin(), view->_gachas.end(),
                     [](const auto& a, const auto& b) { return a.DisplayOrder < b.DisplayOrder; });
    if (view->_gachas.size() > MaxTabs)
    {
        view->_gachas.resize(MaxTabs);
    }
    // Must be set before BuildContent, whose call to ShowGacha creates the panel under _canvas.
    view->_canvas = canvas;
    view->BuildContent(canvas);
    return view;
}

void GachaView::BuildContent(const std::shared_ptr<Engine::GameObject>& canvas)
{
    UiFactory::AddImage(UiFactory::CreateStretched("Background", canvas), BackgroundColor);
    _header = BalanceHeader::Create(canvas);
    UiFactory::AddText(UiFactory::Create("Heading", canvas, {0.5f, 1}, {0, -115}, {600, 50}), "ガチャ", 44);

    // The tabs share 1000 units: with four gachas each slot is 250 wide and its button 230,
    // leaving a gap of 20. The lower bound of 1 keeps the division defined when no gacha is open.
    const float tabWidth = 1000.0f / static_cast<float>(std::max<std::size_t>(_gachas.size(), 1));
    for (std::size_t i = 0; i < _gachas.size(); ++i)
    {
        const int gachaId = _gachas[i].GachaId;
        auto tab = UiFactory::CreateButton(fmt::format("GachaTabButton{}", gachaId), canvas, {0, 1},
                                           {40 + tabWidth * static_cast<float>(i), -175},
                                           {tabWidth - 20, 110}, _gachas[i].Name, TabColor, 40);
        // The handler captures the id by value, so it depends neither on the loop variable nor on
        // a position in _gachas.
        Engine::AddTo(tab->OnClick().Subscribe([this, gachaId](const Engine::Unit&) { ShowGacha(gachaId); }),
                      *this);
        _tabs.emplace_back(gachaId, tab->GameObject()->GetComponent<Engine::Image>());
    }
    if (_gachas.empty())
    {
        UiFactory::AddText(UiFactory::Create("GachaNone", canvas, {0.5f, 0.5f}, {0, 0}, {900, 200}),
                           "開催中のガチャはありません。", 48);
    }

    auto results = UiFactory::Create("GachaResultPanel", canvas, {0.5f, 0}, {0, 200}, {1000, 460});
    _resultPanel = results;
    UiFactory::AddImage(results, PanelColor);
    _resultText = UiFactory::AddText(UiFactory::Create("GachaResults", results, {0.5f, 1}, {0, -5}, {940, 40}),
                                     "ガチャを引くと、ここに出たものが並びます", 28);

    auto back = UiFactory::CreateButton("GachaBackButton", canvas, {0, 0}, {40, 40}, {300, 130}, "もどる",
                                        BackColor, 48);
    Engine::AddTo(back->OnClick().Subscribe([this](const Engine::Unit&) { PressBack(); }), *this);

    // Comes after the tabs are built, since ShowGacha colours them. With no open gacha there is no
    // panel and _gachaId stays 0.
    if (!_gachas.empty())
    {
        ShowGacha(_gachas.front().GachaId);
    }
}

// Rebuilds the panel even when the gacha is already the shown one; OnPlayed relies on that to
// bring the plays left up to date. An id without a tab is ignored. So is a call during a play,
// which keeps _gachaId and _options as they were when the play started.
void GachaView::ShowGacha(int gachaId)
{
    const auto gacha = std::find_if(_gachas.begin(), _gachas.end(),
                                    [&](const auto& each) { return each.GachaId == gachaId; });
    if (gacha == _gachas.end() || _play)
    {
        return;
    }
    _gachaId = gachaId;
    for (const auto& [tabGachaId, image] : _tabs)
    {
        if (auto shown = image.Get())
        {
            shown->SetColor(tabGachaId == gachaId ? ShownTabColor : TabColor);
        }
    }
    _options.clear();
    for (const auto& option : DataModel::GachaCacheInstance().Entities<Gacha::GachaDetailEntity>())
    {
        if (option.GachaId == gachaId)
        {
            _options.push_back(option);
        }
    }
    // Ordering by id before the cut puts the lowest id on the first button and keeps the three
    // lowest when there are more.
    std::stable_sort(_options.begin(), _options.end(),
                     [](const auto& a, const auto& b) { return a.GachaDetailId < b.GachaDetailId; });
    if (_options.size() > MaxOptions)
    {
        _options.resize(MaxOptions);
    }

    // The panel of the gacha shown before goes: hidden now, so its buttons are gone at once.
    if (auto old = _panel.Get())
    {
        old->SetActive(false);
        Engine::Destroy(*old);
    }
    auto panel = UiFactory::Create("GachaPanel", _canvas.Get(), {0.5f, 1}, {0, -300}, {1000, 960});
    _panel = panel;
    UiFactory::AddImage(panel, PanelColor);
    UiFactory::AddText(UiFactory::Create("GachaTitle", panel, {0.5f, 1}, {0, -20}, {940, 80}), gacha->Title,
                       52);
    OutGameAssets::AddSprite(UiFactory::Create("GachaCapsule", panel, {0, 1}, {30, -130}, {260, 260}),
                             "Sprite/UI/Gacha/capsule", SceneNames::Gacha, CapsuleColor);

    std::string rates = "排出率\n" + RateLines(GachaLotService::GetGachaRate(gachaId));
    // Looks at the options left after the cut, so the second rate list appears only when an option
    // with a button has a guaranteed draw.
    if (std::any_of(_options.begin(), _options.end(), [](const auto& option) { return option.FixCnt > 0; }))
    {
        rates += "\n確定枠\n" + RateLines(GachaLotService::GetGachaRateWithSpecialTable(gachaId));
    }
    UiFactory::AddText(UiFactory::Create("GachaRates", panel, {1, 1}, {-30, -130}, {640, 620}), rates, 30,
                       Engine::TextAnchor::UpperLeft);

    // The options share 940 units: two give slots of 470 with buttons 450 wide, three give slots
    // of about 313 with buttons of about 293.
    const float width = 940.0f / static_cast<float>(std::max<std::size_t>(_options.size(), 1));
    for (std::size_t i = 0; i < _options.size(); ++i)
    {
        const auto& option = _options[i];
        // The limit text and the plays left are asked for with the same time, so the label and the
        // state of the button cannot disagree across a change of period.
        const auto now = GameClock::GetNow();
        const auto limit = GachaPlayLimit::Describe(option, now);
        // Only exactly 0 greys out the button; any other value leaves it pressable.
        const bool isUsedUp = GachaPlayLimit::PlaysLeft(option, now) == 0;
        // The limit adds a line to the label, which is why the font shrinks from 38 to 32 when
        // there is one.
        auto play = UiFactory::CreateButton(
            PlayButtonName(i), panel, {0, 0}, {30 + width * static_cast<float>(i), 30}, {width - 20, 170},
            fmt::format("{}\n{}{}", option.Title,
                        CurrencyNames::Price(ConvertUtility::Str2ItemType(option.CostItemType), option.CostItemVal),
                        limit.empty() ? "" : "\n" + limit),
            isUsedUp ? UsedUpColor : PlayColor, limit.empty() ? 38 : 32);
        play->SetInteractable(!isUsedUp);
        // The button passes an index and PressPlay looks it up in _options. That holds because the
        // list and the buttons are always replaced together.
        Engine::AddTo(play->OnClick().Subscribe([this, i](const Engine::Unit&) { PressPlay(i); }), *this);
    }
}

std::string GachaView::PlayButtonName(std::size_t optionIndex)
{
    return optionIndex == 0 ? std::string("GachaPlayButton")
                            : fmt::format("GachaPlayButton{}", optionIndex + 1);
}

// Rate is a fraction: 0.1234 is listed as 12.34%. Rows keep the order they come in, and those past
// the tenth are folded into one closing line, so 13 rates give ten rows and a line counting 3
// more. An empty list gives an empty string.
std::string GachaView::RateLines(const std::vector<GachaRate>& rates)
{
    std::string lines;
    for (std::size_t i = 0; i < rates.size() && i < ShownRates; ++i)
    {
        lines += fmt::format("{}  {:.2f}%\n", GachaItemName::Of(rates[i].Pattern), rates[i].Rate * 100);
    }
    if (rates.size() > ShownRates)
    {
        lines += fmt::format("ほか {} 件\n", rates.size() - ShownRates);
    }
    return lines;
}

// A press is ignored while a play is running, once leaving has begun, or when the index is past
// the options. The outcome is not handled here but from Update.
void GachaView::PressPlay(std::size_t optionIndex)
{
    if (_play || _isLeaving || optionIndex >= _options.size())
    {
        return;
    }
    // Kept for ShowRefusal, which runs after the task has ended and needs the currency to name it
    // and to choose between shop and hint.
    _playedCostType = ConvertUtility::Str2ItemType(_options[optionIndex].CostItemType);
    _play = std::make_unique<Engine::RunningTask<GachaPlayResultData>>(
        Engine::StartTask(GachaService::PlayGacha(_gachaId, _options[optionIndex].GachaDetailId)));
}

void GachaView::Update()
{
    if (_play && _play->IsDone())
    {
        OnPlayed();
    }
}

void GachaView::OnPlayed()
{
    // Moved out first so that _play is empty from here on. ShowGacha returns early while a play is
    // set, so without this the rebuild below would be skipped and the old limits would stay on the
    // buttons.
    auto play = std::move(_play);
    GachaPlayResultData result;
    // An exception from the task is logged and turned into the code Fail, so it reaches the player
    // by the same path as a refusal.
    try
    {
        result = play->Result();
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error(std::string("Gacha play failed: ") + error.what());
        result.Code = ResultCode::Fail;
    }
    // Done before the code is looked at, so the balance is redrawn after a failed play as well.
    if (auto header = _header.Get())
    {
        header->Refresh();
    }
    if (result.Code != ResultCode::Success)
    {
        ShowRefusal(result);
        return;
    }
    ShowResults(result.Rewards);
    // The limits of the options have changed.
    ShowGacha(_gachaId);
    OutGameAssets::PlaySound(PlaySound);
}

// Replaces the cells of the previous play. A refused play does not come here, so the earlier
// results stay on screen after one.
void GachaView::ShowResults(const std::vector<GachaReward>& rewards)
{
    _results.clear();
    if (auto old = _resultCells.Get())
    {
        old->SetActive(false);
        Engine::Destroy(*old);
    }
    auto cells = UiFactory::Create("GachaResultCells", _resultPanel.Get(), {0.5f, 0.5f}, {0, -20}, {1000, 420});
    _resultCells = cells;
    std::size_t newCount = 0;
    for (std::size_t i = 0; i < rewards.size() && i < MaxResults; ++i)
    {
        const auto& reward = rewards[i];
        _results.push_back(GachaItemName::Of(reward.Item));
        newCount += reward.IsNew ? 1 : 0;
        // Column and row come from the remainder and the integer division by five. For i = 6 that
        // is column 1 of row 1, so x is 300 and y is -215. x is the middle of the column;
        // subtracting 90, half the cell's width, gives the position passed on.
        const float x = 100.0f + 200.0f * static_cast<float>(i % ResultColumns);
        const float y = -10.0f - 205.0f * static_cast<float>(i / ResultColumns);
        auto cell = UiFactory::Create(fmt::format("GachaResult{}", i + 1), cells, {0, 1}, {x - 90, y}, {180, 195});
        UiFactory::AddImage(cell, ResultCellColor);
        OutGameAssets::AddSprite(UiFactory::Create("Picture", cell, {0.5f, 1}, {0, -5}, {110, 110}),
                                 GachaItemName::PicturePath(reward.Item), SceneNames::Gacha, CapsuleColor);
        UiFactory::AddText(UiFactory::Create("Rarity", cell, {0.5f, 0}, {0, 48}, {180, 30}),
                           GachaItemName::Rarity(reward.Item), 26, Engine::TextAnchor::MiddleCenter, RarityColor);
        UiFactory::AddText(UiFactory::Create("Name", cell, {0.5f, 0}, {0, 8}, {180, 40}), _results.back(), 26);
        if (reward.IsNew)
        {
            UiFactory::AddText(UiFactory::Create("New", cell, {0, 1}, {5, 0}, {80, 34}), "NEW", 26,
                               Engine::TextAnchor::MiddleLeft, NewColor);
        }
    }
    if (auto shown = _resultText.Get())
    {
        shown->SetText(newCount > 0 ? fmt::format("結果  {}件（NEW {}件）", rewards.size(), newCount)
                                    : fmt::format("結果  {}件", rewards.size()));
    }
}

void GachaView::ShowRefusal(const GachaPlayResultData& result)
{
    // The details of the error go to the log only; the player's text is chosen by the code alone.
    if (result.Error)
    {
        Engine::Log::Warning("Gacha play refused: " + Engine::DescribeException(result.Error));
    }
    if (result.Code == ResultCode::LackMoney || result.Code == ResultCode::FailCoinCost)
    {
        // Any price type other than ItemType::Money counts as coins and leads to the shop. For
        // Money the first button reads OK and its handler does nothing.
        const bool isCoin = _playedCostType != ItemType::Money;
        // The handler captures only the flag and not the view, so it does not matter whether the
        // view still exists when the player chooses.
        ChoicePopup::Show("ガチャを引けません",
                          Refusal(result.Code, _playedCostType) + (isCoin ? "\nショップでコインを購入できます。"
                                                         : "\nステージをクリアすると手に入ります。"),
                          isCoin ? "ショップへ" : "OK", "閉じる",
                          [isCoin]
                          {
                              if (isCoin)
                              {
                                  ShopPopup::Show(ShopPopup::Page::Coins);
                              }
                          });
        return;
    }
    MessagePopup::Show(MessagePopup::Kind::Notice, "ガチャを引けません", Refusal(result.Code, _playedCostType), "OK",
                       {});
}

void GachaView::PressBack()
{
    // Leaving has to wait for a running play, because its outcome is handled by this view's
    // Update.
    if (_isLeaving || _play)
    {
        return;
    }
    // Nothing sets this back, so a second press cannot open the map again and no new play can
    // start while the scene changes.
    _isLeaving = true;
    OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
    OpenScene(SceneNames::Map, std::make_shared<MapContext>());
}

} // namespace Tessel
