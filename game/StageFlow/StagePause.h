#pragma once

#include "game/InGame/StageRunRecorder.h"

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"

#include <memory>

namespace Tessel
{

class BoardView;

// The pause of the stage screen: "PauseButton" (in the HUD's top bar) opens the PausePopup while the
// stage is being played. Retrying and quitting record the attempt as a failed run with the score
// so far (through the screen's recorder, once); retrying then starts the stage again
// (StageFlow::Start, which spends a heart; with none left the map opens and says when the next
// comes), quitting opens the map. Main thread only.
class StagePause final : public Engine::Component
{
public:
    StagePause(const std::shared_ptr<BoardView>& board, StageRunRecorder recorder);

    // The button goes into the slot (the HUD's top-bar place for it) when there is one, else at
    // the canvas's bottom right.
    static std::shared_ptr<StagePause> Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                              const std::shared_ptr<BoardView>& board, StageRunRecorder recorder,
                                              const std::shared_ptr<Engine::GameObject>& slot = nullptr);

    void PressPause();
    bool HasRecordedFailure() const { return _hasRecordedFailure; }

private:
    // Records the failed attempt; answers the stage id.
    int RecordFailure();

    Engine::Ref<BoardView> _board;
    StageRunRecorder _recorder;
    bool _hasRecordedFailure = false;
};

} // namespace Tessel
