#include "game/Map/MapView.h"

#include "game/OutGame/BalanceHeader.h"
#include "game/OutGame/OpenScene.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Party/PartyPopup.h"
#include "game/Scenes/GameCanvas.h"
#include "game/Scenes/SceneNames.h"
#include "game/Shop/ShopPopup.h"
#include "game/StageFlow/PreStagePopup.h"

#include "services/Heart/HeartService.h"
#include "services/Time/GameClock.h"

#include "engine/Core/Time.h"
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

const Color BackgroundColor = Color::FromBytes(200, 236, 200);
const Color BarColor = Color::FromBytes(255, 250, 240);
const Color OpenColor = Color::FromBytes(255, 190, 90);
const Color LockedColor = Color::FromBytes(170, 170, 170);
const Color FocusColor = Color::FromBytes(255, 240, 80);
const Color HeartColor = Color::FromBytes(240, 80, 110);
const Color StarColor = Color::FromBytes(230, 160, 0);
const Color ButtonColor = Color::FromBytes(120, 190, 255);

constexpr Engine::Vector2 NodeSize{240, 170};
constexpr float PathBottom = 300;
constexpr float PathTop = 1640;
constexpr float NodeSpacing = 180;
constexpr float RefreshSeconds = 1;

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
    view->BuildContent(canvas);
    OutGameAssets::PlayMusic(Music);
    return view;
}

void MapView::BuildContent(const std::shared_ptr<Engine::GameObject>& canvas)
{
    UiFactory::AddImage(UiFactory::CreateStretched("Background", canvas), BackgroundColor);
    BalanceHeader::Create(canvas);

    auto bar = UiFactory::Create("HeartBar", canvas, {0.5f, 1}, {0, -BalanceHeader::Height - 10}, {1040, 140});
    UiFactory::AddImage(bar, BarColor);
    OutGameAssets::AddSprite(UiFactory::Create("HeartIcon", bar, {0, 0.5f}, {30, 0}, {100, 100}),
                             "Sprite/UI/Icon/heart", SceneNames::Map, HeartColor);
    _heartCount = UiFactory::AddText(UiFactory::Create("MapHeartCount", bar, {0, 0.5f}, {150, 0}, {300, 110}),
                                     "", 60, Engine::TextAnchor::MiddleLeft);
    _heartTime = UiFactory::AddText(UiFactory::Create("MapHeartTime", bar, {1, 0.5f}, {-150, 0}, {480, 110}),
                                    "", 44, Engine::TextAnchor::MiddleRight);
    auto heartShop = UiFactory::CreateButton("HeartShopButton", bar, {1, 0.5f}, {-20, 0}, {110, 110}, "+",
                                             HeartColor, 64);
    Engine::AddTo(heartShop->OnClick().Subscribe([](const Engine::Unit&) { ShopPopup::ShowHearts(); }), *this);

    // The stages wind up the screen from the bottom, closer together when there are many.
    auto path = UiFactory::CreateStretched("StagePath", canvas);
    const float spacing =
        _stages.size() > 1
            ? std::min(NodeSpacing, (PathTop - PathBottom) / static_cast<float>(_stages.size() - 1))
            : NodeSpacing;
    for (std::size_t i = 0; i < _stages.size(); ++i)
    {
        const float x = i % 2 == 0 ? -200.0f : 200.0f;
        BuildStage(path, _stages[i], {x, PathBottom + spacing * static_cast<float>(i) - 960});
    }

    auto gacha = UiFactory::CreateButton("MapGachaButton", canvas, {1, 0}, {-40, 60}, {300, 150}, "ガチャ",
                                         ButtonColor, 52);
    Engine::AddTo(gacha->OnClick().Subscribe([this](const Engine::Unit&) { PressGacha(); }), *this);
    auto shop = UiFactory::CreateButton("ShopButton", canvas, {0, 0}, {40, 60}, {300, 150}, "ショップ", ButtonColor,
                                        52);
    Engine::AddTo(shop->OnClick().Subscribe([](const Engine::Unit&) { ShopPopup::Show(); }), *this);
    auto party = UiFactory::CreateButton("PartyButton", canvas, {0.5f, 0}, {0, 60}, {300, 150}, "パーティ",
                                         ButtonColor, 52);
    Engine::AddTo(party->OnClick().Subscribe([](const Engine::Unit&) { PartyPopup::Show(); }), *this);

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

void MapView::BuildStage(const std::shared_ptr<Engine::GameObject>& parent, const MapStage& stage,
                         Engine::Vector2 at)
{
    if (stage.StageId == _focusStageId)
    {
        UiFactory::AddImage(
            UiFactory::Create("MapFocus", parent, {0.5f, 0.5f}, at, {NodeSize.x + 40, NodeSize.y + 40}),
            FocusColor);
    }
    const auto name = fmt::format("MapStageButton{}", stage.StageId);
    auto node = UiFactory::Create(name, parent, {0.5f, 0.5f}, at, NodeSize);
    auto image = OutGameAssets::AddSprite(node, "Sprite/UI/Map/stage_node", SceneNames::Map,
                                          stage.IsOpen ? OpenColor : LockedColor);
    if (!stage.IsOpen && image->Sprite())
    {
        image->SetColor(LockedColor);
    }
    auto button = node->AddComponent<Engine::Button>();
    button->SetInteractable(stage.IsOpen);
    UiFactory::AddText(UiFactory::Create("Number", node, {0.5f, 1}, {0, -10}, {NodeSize.x, 100}),
                       std::to_string(stage.Number), 64);
    UiFactory::AddText(UiFactory::Create("Stars", node, {0.5f, 0}, {0, 10}, {NodeSize.x, 60}),
                       Stars(stage.Star), 44, Engine::TextAnchor::MiddleCenter, StarColor);
    if (!stage.IsOpen)
    {
        OutGameAssets::AddSprite(UiFactory::Create("Lock", node, {1, 1}, {10, 10}, {70, 70}),
                                 "Sprite/UI/Icon/lock", SceneNames::Map, Color::FromBytes(90, 90, 90));
    }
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
        HeartService::UpdateHeartInfo(GameClock::GetNow());
    }
}

void MapView::PressStage(int stageId)
{
    const auto stage = std::find_if(_stages.begin(), _stages.end(),
                                    [&](const MapStage& each) { return each.StageId == stageId; });
    if (_isLeaving || stage == _stages.end() || !stage->IsOpen)
    {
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
    _isLeaving = true;
    OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
    OpenScene(SceneNames::Gacha, std::make_shared<MapContext>());
}

} // namespace Tessel
