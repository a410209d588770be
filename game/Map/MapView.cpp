/*
 * Lays out the map screen and answers its presses. Build fetches the stages and the focus first,
 * because BuildContent and BuildPath draw from them; BuildStage then gives each stage a button
 * that comes back through PressStage with its id. The heart bar is redrawn by ShowHearts when
 * HeartService reports a change, and Update prompts the service about once a second so that such
 * changes come. PressGacha sets _isLeaving, after which stage and gacha presses do nothing.
 */
#include "game/Map/MapView.h"

#include "game/OutGame/BalanceHeader.h"
#include "game/OutGame/OpenScene.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/LoginBonus/LoginBonusPopup.h"
#include "game/Map/MapMenu.h"
#include "game/Map/MapScroller.h"
#include "game/Party/PartyPopup.h"
#include "game/Popups/MessagePopup.h"
#include "game/Scenes/GameCanvas.h"
#include "game/Scenes/SceneNames.h"
#include "game/Shop/ShopPopup.h"
#include "game/StageFlow/PreStagePopup.h"

#include "services/Heart/HeartService.h"
#include "services/Time/GameClock.h"

#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
using Engine::Color;
using Engine::UiFactory;

const Color BackgroundColor = Color::FromBytes(200, 236, 200);
const Color BarColor = Color::FromBytes(255, 250, 240);
const Color OpenColor = Color::FromBytes(255, 190, 90);
const Color LockedColor = Color::FromBytes(170, 170, 170);
const Color FocusColor = Color::FromBytes(255, 240, 80);
const Color HeartColor = Color::FromBytes(240, 80, 110);
const Color StarColor = Color::FromBytes(230, 160, 0);
const Color ButtonColor = Color::FromBytes(120, 190, 255);

const Color LockedTextColor = Color::FromBytes(255, 255, 255);
const Color PathOpenColor = Color::FromBytes(230, 150, 60);
const Color PathLockedColor = Color::FromBytes(150, 160, 150);
const Color EmptyHeartColor = Color::FromBytes(200, 200, 200, 150);

constexpr Engine::Vector2 NodeSize{240, 170};
constexpr Engine::Vector2 DotSize{20, 20};
// The scrolling view lies between the buttons at the bottom of the screen and the heart bar
// under the balance header.
constexpr float ViewBottom = 220;
// 1920 - 220 - 110 - 170 = 1420. The 170 covers the heart bar, which starts 10 below the balance
// header and is 140 high, and leaves 20 free; a taller bar needs a larger number here.
constexpr float ViewHeight = 1920 - ViewBottom - BalanceHeader::Height - 170;
constexpr float PathBottom = 110;
constexpr float PathTopMargin = 220;
constexpr float NodeSpacing = 200;
constexpr float DotSpacing = 44;
// The stage columns, left of the menu on the right.
constexpr float LeftColumn = 290;
// Nodes are 240 wide and centred on their column: they cover 170 to 410 and 520 to 760, so the two
// columns do not overlap.
constexpr float RightColumn = 640;
constexpr float RefreshSeconds = 1;

// Gives three characters whatever the value: 2 becomes "★★☆".
std::string Stars(int star)
{
    std::string text;
    for (int i = 0; i < 3; ++i)
    {
        text += i < star ? "★" : "☆";
    }
    return text;
}
} // namespace

std::shared_ptr<MapView> MapView::Build(const MapContext& context)
{
    auto canvas = GameCanvas::Create("MapView");
    auto view = canvas->AddComponent<MapView>();
    view->_stages = MapStages::Fetch();
    view->_focusStageId = MapStages::FocusOf(view->_stages, context.FocusStageId);
    // The day's login bonus greets the player once a day; received first, so that the balances
    // and the menu's numbers show what it paid.
    LoginBonusPopup::ShowToday(GameClock::GetNow());
    view->BuildContent(canvas);
    OutGameAssets::PlayMusic(Music);
    return view;
}

void MapView::BuildContent(const std::shared_ptr<Engine::GameObject>& canvas)
{
    UiFactory::AddImage(UiFactory::CreateStretched("Background", canvas), BackgroundColor);
    BalanceHeader::Create(canvas);
    BuildPath(canvas);

    auto bar = UiFactory::Create("HeartBar", canvas, {0.5f, 1}, {0, -BalanceHeader::Height - 10}, {1040, 140});
    UiFactory::AddImage(bar, BarColor);
    _heartIcon = OutGameAssets::AddSprite(UiFactory::Create("HeartIcon", bar, {0, 0.5f}, {30, 0}, {100, 100}),
                                          "Sprite/UI/Icon/heart", SceneNames::Map, HeartColor);
    _heartCount = UiFactory::AddText(UiFactory::Create("MapHeartCount", bar, {0, 0.5f}, {150, 0}, {300, 110}),
                                     "", 60, Engine::TextAnchor::MiddleLeft);
    _heartTime = UiFactory::AddText(UiFactory::Create("MapHeartTime", bar, {1, 0.5f}, {-150, 0}, {480, 110}),
                                    "", 44, Engine::TextAnchor::MiddleRight);
    auto heartShop = UiFactory::CreateButton("HeartShopButton", bar, {1, 0.5f}, {-20, 0}, {110, 110}, "+",
                                             HeartColor, 64);
    Engine::AddTo(heartShop->OnClick().Subscribe([](const Engine::Unit&) { ShopPopup::ShowHearts(); }), *this);

    auto gacha = UiFactory::CreateButton("MapGachaButton", canvas, {1, 0}, {-40, 60}, {300, 150}, "ガチャ",
                                         ButtonColor, 52);
    Engine::AddTo(gacha->OnClick().Subscribe([this](const Engine::Unit&) { PressGacha(); }), *this);
    auto shop = UiFactory::CreateButton("ShopButton", canvas, {0, 0}, {40, 60}, {300, 150}, "ショップ", ButtonColor,
                                        52);
    Engine::AddTo(shop->OnClick().Subscribe([](const Engine::Unit&) { ShopPopup::Show(); }), *this);
    auto party = UiFactory::CreateButton("PartyButton", canvas, {0.5f, 0}, {0, 60}, {300, 150}, "パーティ",
                                         ButtonColor, 52);
    Engine::AddTo(party->OnClick().Subscribe([](const Engine::Unit&) { PartyPopup::Show(); }), *this);
    MapMenu::Build(canvas);

    // The first call fills the bar without waiting for a report. The subscriptions come before the
    // service is initialized and updated, so that changes made there reach the bar too.
    ShowHearts();
    Engine::AddTo(HeartService::HeartCount().Subscribe([this](int) { ShowHearts(); }), *this);
    Engine::AddTo(HeartService::HeartInterval().Subscribe([this](std::int64_t) { ShowHearts(); }), *this);
    Engine::AddTo(HeartService::IsInfinite().Subscribe([this](bool) { ShowHearts(); }), *this);
    if (!HeartService::IsInitialized())
    {
        HeartService::InitializeHeart();
    }
    HeartService::UpdateHeartInfo(GameClock::GetNow());
}

// The stages wind up a scrolling path from the bottom, joined by dots, the focus stage in view.
void MapView::BuildPath(const std::shared_ptr<Engine::GameObject>& canvas)
{
    auto view = UiFactory::Create("MapScroll", canvas, {0, 0}, {0, ViewBottom}, {1080, ViewHeight});
    // The clear image draws nothing; it gives the view a surface for drags and wheel turns that
    // land between the stages.
    UiFactory::AddImage(view, Color::Clear());
    view->AddComponent<Engine::RectMask2D>();
    _scroller = view->AddComponent<MapScroller>();
    // The path reaches from the lowest centre to the highest, plus the margins: ten stages need
    // 110 + 200 * 9 + 220 = 2130, while up to six fit into the view's 1420 without scrolling. The
    // inner max keeps the unsigned size - 1 from wrapping round when there are no stages.
    const float height =
        std::max(ViewHeight, PathBottom + NodeSpacing * static_cast<float>(std::max<std::size_t>(_stages.size(), 1) - 1) +
                                 PathTopMargin);
    auto path = UiFactory::Create("StagePath", view, {0, 0}, {0, 0}, {1080, height});
    std::vector<Engine::Vector2> centres;
    for (std::size_t i = 0; i < _stages.size(); ++i)
    {
        // Even indices go left, odd ones right; centres keeps the order of _stages, so one index
        // serves both below.
        centres.push_back({i % 2 == 0 ? LeftColumn : RightColumn, PathBottom + NodeSpacing * static_cast<float>(i)});
    }
    for (std::size_t i = 1; i < centres.size(); ++i)
    {
        const auto from = centres[i - 1];
        const auto to = centres[i];
        const float length = Engine::Vector2::Distance(from, to);
        // The dots take the colour of the stage they lead up to.
        const auto color = _stages[i].IsOpen ? PathOpenColor : PathLockedColor;
        // Dots start one spacing from the lower centre and stop more than half a spacing short of
        // the upper one. Neighbours lie 350 across and 200 up, about 403 apart, so the last dot
        // must be below 381: eight dots, at 44 to 352.
        for (float along = DotSpacing; along < length - DotSpacing / 2; along += DotSpacing)
        {
            const auto at = from + (to - from) * (along / length);
            UiFactory::AddImage(UiFactory::Create("PathDot", path, {0, 0}, at - DotSize * 0.5f, DotSize), color);
        }
    }
    // Stays 0 when no stage has the focus id; CenterOn then clamps to the bottom of the path.
    float focusY = 0;
    for (std::size_t i = 0; i < _stages.size(); ++i)
    {
        BuildStage(path, _stages[i], centres[i]);
        if (_stages[i].StageId == _focusStageId)
        {
            focusY = centres[i].y;
        }
    }
    // CenterOn clamps with the heights Setup stores, so Setup goes first. With ten stages and the
    // focus on the fifth, at 110 + 800 = 910, the offset becomes 910 - 710 = 200, within the limit
    // of 710.
    _scroller->Setup(path->GetComponent<Engine::RectTransform>(), height, ViewHeight);
    _scroller->CenterOn(focusY);
}

void MapView::BuildStage(const std::shared_ptr<Engine::GameObject>& parent, const MapStage& stage,
                         Engine::Vector2 centre)
{
    if (stage.StageId == _focusStageId)
    {
        // 20 wider than the node on every side, round the same centre, which leaves a rim of the
        // focus colour.
        const Engine::Vector2 size{NodeSize.x + 40, NodeSize.y + 40};
        UiFactory::AddImage(UiFactory::Create("MapFocus", parent, {0, 0}, centre - size * 0.5f, size), FocusColor);
    }
    const auto name = fmt::format("MapStageButton{}", stage.StageId);
    auto node = UiFactory::Create(name, parent, {0, 0}, centre - NodeSize * 0.5f, NodeSize);
    auto image = OutGameAssets::AddSprite(node, "Sprite/UI/Map/stage_node", SceneNames::Map,
                                          stage.IsOpen ? OpenColor : LockedColor);
    if (!stage.IsOpen && image->Sprite())
    {
        image->SetColor(LockedColor);
    }
    // Locked stages take a press too: it says how they open.
    auto button = node->AddComponent<Engine::Button>();
    UiFactory::AddText(UiFactory::Create("Number", node, {0.5f, 1}, {0, -10}, {NodeSize.x, 100}),
                       std::to_string(stage.Number), 64, Engine::TextAnchor::MiddleCenter,
                       stage.IsOpen ? Color::Black() : LockedTextColor);
    UiFactory::AddText(UiFactory::Create("Stars", node, {0.5f, 0}, {0, 10}, {NodeSize.x, 60}),
                       Stars(stage.Star), 44, Engine::TextAnchor::MiddleCenter, StarColor);
    if (!stage.IsOpen)
    {
        OutGameAssets::AddSprite(UiFactory::Create("Lock", node, {1, 1}, {10, 10}, {70, 70}),
                                 "Sprite/UI/Icon/lock", SceneNames::Map, Color::FromBytes(90, 90, 90));
    }
    // The handler keeps the id, not the stage reference, because it runs after this call has
    // ended; PressStage looks the stage up again.
    const int stageId = stage.StageId;
    Engine::AddTo(button->OnClick().Subscribe([this, stageId](const Engine::Unit&) { PressStage(stageId); }),
                  *this);
}

std::string MapView::HeartCountText() const
{
    return fmt::format("{}/{}", HeartService::CurrentHeartCount(), HeartService::MaxHeart());
}

std::string MapView::HeartTimeText() const
{
    // Infinite hearts are checked first, so that a full count does not hide their time.
    if (HeartService::CurrentIsInfinite())
    {
        return "無限 " + FormatDuration(HeartService::CurrentHeartInterval());
    }
    if (HeartService::CurrentHeartCount() >= HeartService::MaxHeart())
    {
        return "満タン";
    }
    return "次のハートまで " + FormatDuration(HeartService::CurrentHeartInterval());
}

// Negative input counts as 0 and shows "0:00". 125 gives "2:05" and 3725 gives "1:02:05": the
// leading part is not padded.
std::string MapView::FormatDuration(std::int64_t seconds)
{
    seconds = std::max<std::int64_t>(seconds, 0);
    if (seconds >= 3600)
    {
        return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void MapView::ShowHearts()
{
    if (auto icon = _heartIcon.Get())
    {
        // Infinite hearts count as having one, even at a count of 0. An icon with a sprite shows
        // untinted in white; without one it falls back to the heart colour.
        const bool hasNoHeart = !HeartService::CurrentIsInfinite() && HeartService::CurrentHeartCount() < 1;
        icon->SetColor(hasNoHeart ? EmptyHeartColor : (icon->Sprite() ? Color::White() : HeartColor));
    }
    if (auto count = _heartCount.Get())
    {
        count->SetText(HeartCountText());
    }
    if (auto time = _heartTime.Get())
    {
        time->SetText(HeartTimeText());
    }
}

void MapView::Update()
{
    _sinceRefresh += Engine::Time::DeltaTime();
    if (_sinceRefresh >= RefreshSeconds)
    {
        _sinceRefresh = 0;
        // Only the service is updated here; the texts follow through the subscriptions made in
        // BuildContent.
        HeartService::UpdateHeartInfo(GameClock::GetNow());
    }
}

void MapView::PressStage(int stageId)
{
    const auto stage = std::find_if(_stages.begin(), _stages.end(),
                                    [&](const MapStage& each) { return each.StageId == stageId; });
    // An unknown id is ignored, as is a press once the gacha scene is opening.
    if (_isLeaving || stage == _stages.end())
    {
        return;
    }
    if (!stage->IsOpen)
    {
        // The first stage is always open, so a locked one has Number 2 or more and Number - 1
        // names a real stage: a locked stage 5 points to stage 4.
        MessagePopup::Show(MessagePopup::Kind::Notice, fmt::format("ステージ{}はまだ遊べません", stage->Number),
                           fmt::format("ステージ{}をクリアすると開きます。", stage->Number - 1), "OK", {});
        return;
    }
    OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
    PreStagePopup::Show(stageId);
}

void MapView::PressGacha()
{
    if (_isLeaving)
    {
        return;
    }
    // Set before the scene opens, so that a second press cannot open it twice.
    _isLeaving = true;
    OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
    OpenScene(SceneNames::Gacha, std::make_shared<MapContext>());
}

} // namespace Tessel
