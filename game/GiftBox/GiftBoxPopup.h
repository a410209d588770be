#pragma once

#include "game/Popups/GamePopup.h"

#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>

namespace Tessel
{

// The gift box ("Prefab/UI/Popup/GiftBoxPopup"): the gifts waiting, newest first, each with
// what it holds, until when, and "GiftBoxReceiveButton{giftId}"; "GiftBoxReceiveAllButton"
// receives every one that fits. "GiftBoxMessage" says what was received and why a gift stayed
// (hearts full); "GiftBoxAdButton" shows an advertisement for its reward (GiftBoxAdFlow);
// "GiftBoxCloseButton" closes it. Rules: GiftBoxService. Main thread only.
class GiftBoxPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/GiftBoxPopup";
    static constexpr std::size_t MaxRows = 7;

    static std::shared_ptr<GiftBoxPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    void Refresh();
    void Receive(int giftId);
    void ReceiveAll();
    const std::string& Message() const { return _message; }
    void PressClose() { Close(); }
    void PressAd();

private:
    void SetMessage(std::string message);

    std::string _message;
    Engine::Ref<Engine::GameObject> _list;
    Engine::Ref<Engine::Text> _messageText;
};

} // namespace Tessel
