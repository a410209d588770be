/*
 * Offers one plain error display for any canvas and a component that raises an error once during
 * play. The component polls the board's field after the frame's updates; it prefers the popup and
 * falls back to the same ShowOnCanvas that the screen builder uses when a stage cannot be opened.
 */
#include "game/InGame/StageErrorNotice.h"

#include "game/InGame/BoardView.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Popups/MessagePopup.h"

#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

StageErrorNotice::StageErrorNotice(const std::shared_ptr<BoardView>& board, BackToMap back)
    : _board(board), _back(std::move(back))
{
}

void StageErrorNotice::ShowOnCanvas(const std::shared_ptr<Engine::GameObject>& canvas, const std::string& message,
                                    const BackToMap& back)
{
    Engine::UiFactory::AddText(
        Engine::UiFactory::Create(MessageObject, canvas, {0.5f, 0.6f}, {0, 0}, {960, 400}), message, 52);
    auto button = Engine::UiFactory::CreateButton("ErrorBackButton", canvas, {0.5f, 0.35f}, {0, 0}, {480, 140},
                                                  "マップへ", Engine::Color::FromBytes(255, 170, 60), 52);
    // The callback is copied into the handler, since the reference may not outlive this call.
    Engine::AddTo(button->OnClick().Subscribe(
                      [back](const Engine::Unit&)
                      {
                          if (back)
                          {
                              OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
                              back();
                          }
                      }),
                  *canvas);
}

void StageErrorNotice::LateUpdate()
{
    auto board = _board.Get();
    if (_isShown || !board || !board->Field().MoveError())
    {
        return;
    }
    // Set before showing, so the error is not raised again on the next frame, whichever display is
    // used.
    _isShown = true;
    if (!MessagePopup::Show(MessagePopup::Kind::Error, "エラー", MoveFailedMessage, "マップへ", _back))
    {
        ShowOnCanvas(GameObject(), MoveFailedMessage, _back);
    }
}

} // namespace Tessel
