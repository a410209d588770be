#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>

namespace Tessel
{

// The map's menu down its right side: "MissionButton" (with the number of rewards waiting),
// "GiftBoxButton" (with the number of gifts), "AnnounceButton" (with the unread ones) and
// "SettingsButton", each opening its popup; the numbers follow as the popups change them.
// Main thread only.
class MapMenu final : public Engine::Component
{
public:
    static std::shared_ptr<MapMenu> Build(const std::shared_ptr<Engine::GameObject>& canvas);

    // Shows the numbers again.
    void Refresh();

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Text> _mission;
    Engine::Ref<Engine::Text> _giftBox;
    Engine::Ref<Engine::Text> _announce;
    float _sinceRefresh = 0;
};

} // namespace Tessel
