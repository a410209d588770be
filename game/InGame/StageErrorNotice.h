#pragma once

#include "engine/Scenes/Component.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace Tessel
{

class BoardView;

// Watches the board for a move that failed (FieldPresenter::MoveError: the stage ended in no
// known state) and then tells the player once: the error popup, whose button goes back to the
// map, or, where no popup can be opened, the message and the button "ErrorBackButton" on the
// screen itself. Main thread only.
class StageErrorNotice : public Engine::Component
{
public:
    using BackToMap = std::function<void()>;

    static constexpr const char* MessageObject = "ErrorMessage";
    static constexpr const char* MoveFailedMessage = "エラーが発生したため、ステージを終了します。";

    StageErrorNotice(const std::shared_ptr<BoardView>& board, BackToMap back);

    bool IsShown() const { return _isShown; }

    // The message and the way back to the map on the canvas.
    static void ShowOnCanvas(const std::shared_ptr<Engine::GameObject>& canvas, const std::string& message,
                             const BackToMap& back);

protected:
    void LateUpdate() override;

private:
    Engine::Ref<BoardView> _board;
    BackToMap _back;
    bool _isShown = false;
};

} // namespace Tessel
