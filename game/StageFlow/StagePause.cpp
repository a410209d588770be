/*
 * Adds the pause button to a running stage and turns leaving through the popup into a failed
 * attempt. PressPause opens PausePopup with two callbacks; both go through RecordFailure before
 * another scene is asked for, and _hasRecordedFailure keeps the attempt from being recorded twice.
 */
#include "game/StageFlow/StagePause.h"

#include "game/InGame/BoardView.h"
#include "game/StageFlow/PausePopup.h"
#include "game/StageFlow/StageFlow.h"

#include "engine/Log/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

StagePause::StagePause(const std::shared_ptr<BoardView>& board, StageRunRecorder recorder)
    : _board(board), _recorder(std::move(recorder))
{
}

std::shared_ptr<StagePause> StagePause::Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                               const std::shared_ptr<BoardView>& board, StageRunRecorder recorder,
                                               const std::shared_ptr<Engine::GameObject>& slot)
{
    auto pause = canvas->AddComponent<StagePause>(board, std::move(recorder));
    const auto color = Engine::Color::FromBytes(120, 120, 150);
    // With a slot the button is centred in it; otherwise it sits in the canvas's lower right
    // corner, 30 units in.
    auto button = slot ? Engine::UiFactory::CreateButton("PauseButton", slot, {0.5f, 0.5f}, {0, 0}, {200, 90}, "ポーズ",
                                                         color, 44)
                       : Engine::UiFactory::CreateButton("PauseButton", canvas, {1, 0}, {-30, 30}, {220, 120}, "ポーズ",
                                                         color, 48);
    Engine::AddTo(button->OnClick().Subscribe([self = pause.get()](const Engine::Unit&) { self->PressPause(); }),
                  *pause);
    return pause;
}

void StagePause::PressPause()
{
    auto board = _board.Get();
    // No pause without a board, after the stage has ended, or once a failure is recorded and the
    // scene is about to change.
    if (!board || board->Field().Result() != StageResult::Playing || _hasRecordedFailure)
    {
        return;
    }
    // The callbacks are matched by position, Retry first and then Quit. Both capture this, so the
    // component must outlive the popup's use of them.
    PausePopup::Show({[this]
                      {
                          const int stageId = RecordFailure();
                          // Retrying takes no boosts along. If the start is refused, the failed
                          // attempt cannot be resumed, so the map opens instead.
                          if (!StageFlow::Start(stageId, {}))
                          {
                              StageFlow::OpenMap(stageId);
                          }
                      },
                      [this] { StageFlow::OpenMap(RecordFailure()); }});
}

int StagePause::RecordFailure()
{
    auto board = _board.Get();
    // The id is read before the early return, so a repeated call still gives the stage; without a
    // board it is 0.
    const int stageId = board ? board->Field().Model().Data().StageId() : 0;
    if (_hasRecordedFailure || !board)
    {
        return stageId;
    }
    // Set before the recorder runs, so a recorder that throws is not called again.
    _hasRecordedFailure = true;
    try
    {
        if (_recorder)
        {
            _recorder(stageId, board->Field().Score().Score().Value(), false);
        }
    }
    catch (const std::exception& e)
    {
        // Logged and not passed on, so the retry or the way to the map still goes ahead.
        Engine::Log::Error(fmt::format("the failed attempt could not be recorded: {}", e.what()));
    }
    return stageId;
}

} // namespace Tessel
