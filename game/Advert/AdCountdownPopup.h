#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <functional>
#include <memory>

namespace Tessel
{

// The development stand-in of a rewarded advertisement ("Prefab/UI/Popup/AdCountdownPopup"): it
// "shows" the advertisement as a countdown of Seconds of frame time in "AdCountdownText" and
// reports it watched when the countdown ends, or skipped when "AdSkipButton" is pressed first;
// either way it closes and then runs the callback once. Main thread only.
class AdCountdownPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/AdCountdownPopup";
    static constexpr float Seconds = 3;

    using Finished = std::function<void(bool watched)>;

    // Empty (logged) when it cannot be opened; the callback then never runs.
    static std::shared_ptr<AdCountdownPopup> Show(Finished finished);
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    float Remaining() const { return _remaining; }
    void PressSkip() { Finish(false); }

protected:
    void Update() override;

private:
    void Finish(bool watched);

    Finished _finished;
    float _remaining = Seconds;
    Engine::Ref<Engine::Text> _countdown;
};

} // namespace Tessel
