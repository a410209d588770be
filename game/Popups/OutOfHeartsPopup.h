#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>

namespace Tessel
{

// What the map offers when no heart is left ("Prefab/UI/Popup/OutOfHeartsPopup"): the time to
// the next heart, counting down every frame ("OutOfHeartsTime"); "OutOfHeartsWaitButton" to wait
// (closes); "OutOfHeartsShopButton" to the heart shop; and "InfiniteHeartUseButton", shown while the
// gift box holds an unlimited-heart item, which uses it. It closes by itself once a heart is
// back. Main thread only.
class OutOfHeartsPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/OutOfHeartsPopup";

    static std::shared_ptr<OutOfHeartsPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    std::string TimeText() const;
    void PressWait() { Close(); }
    void PressHeartShop();
    void PressUseInfinite();

protected:
    void Update() override;

private:
    void Refresh();

    Engine::Ref<Engine::Text> _time;
    Engine::Ref<Engine::GameObject> _useInfinite;
    Engine::Ref<Engine::Text> _useInfiniteLabel;
};

} // namespace Tessel
