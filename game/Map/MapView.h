#pragma once

#include "game/Map/MapScroller.h"
#include "game/Map/MapStages.h"
#include "game/Scenes/MapContext.h"

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// The map screen: the stages of master data in order as buttons "MapStageButton{stageId}" with
// their number and best stars, joined by a dotted path up a view ("MapScroll") that scrolls by
// a drag and by the mouse wheel when they do not fit, locked until the previous stage is
// cleared; the focus stage marked and scrolled into view: the context's stage, or the stage it
// opened when that one is cleared, or the latest open one. The balance header, the heart count
// and the time to the next heart, refreshed every second of frame time (the heart icon greyed
// without a heart), with "HeartShopButton" to the heart shop; "MapGachaButton" to the gacha
// screen, "ShopButton" to the shop, "PartyButton" to the party; the menu (MapMenu). The day's
// login bonus shows when the map opens. The map music plays while it is shown.
//
// Pressing an open stage opens the pre-stage popup (PreStagePopup), which spends the heart only
// when the player starts; a locked stage says which stage opens it. Main thread only.
class MapView final : public Engine::Component
{
public:
    static constexpr const char* Music = "Audio/BGM/bgm_map";

    // Builds the screen's canvas with the view into the active scene.
    static std::shared_ptr<MapView> Build(const MapContext& context);

    const std::vector<MapStage>& Stages() const { return _stages; }
    int FocusStageId() const { return _focusStageId; }
    const MapScroller& Scroller() const { return *_scroller; }
    std::string HeartCountText() const;
    std::string HeartTimeText() const;

    void PressStage(int stageId);
    void PressGacha();

    // The time to the next heart as the map shows it: "m:ss", "h:mm:ss" from an hour.
    static std::string FormatDuration(std::int64_t seconds);

protected:
    void Update() override;

private:
    void BuildContent(const std::shared_ptr<Engine::GameObject>& canvas);
    void BuildPath(const std::shared_ptr<Engine::GameObject>& canvas);
    void BuildStage(const std::shared_ptr<Engine::GameObject>& parent, const MapStage& stage,
                    Engine::Vector2 centre);
    void ShowHearts();

    std::vector<MapStage> _stages;
    int _focusStageId = 0;
    bool _isLeaving = false;
    float _sinceRefresh = 0;
    std::shared_ptr<MapScroller> _scroller;
    Engine::Ref<Engine::Image> _heartIcon;
    Engine::Ref<Engine::Text> _heartCount;
    Engine::Ref<Engine::Text> _heartTime;
};

} // namespace Tessel
