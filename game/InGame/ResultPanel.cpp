/*
 * Waits for the field to leave the Playing state, then records the run and builds the result
 * widgets from the record. LateUpdate does the waiting and, once the panel is up, the counting of
 * the score; Show does its work in one go and calls RecordRun before it creates anything. The
 * optional record is the shared switch: while it is empty the stage is still watched, and once it
 * is set Show cannot run again. Retry, next and back are the ways out.
 */
#include "game/InGame/ResultPanel.h"

#include "game/InGame/BoardView.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/StageFlow/StageResultButtons.h"

#include "engine/Log/Log.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{

const Engine::Color ShadeColor{0, 0, 0, 0.55f};
const Engine::Color PanelColor = Engine::Color::FromBytes(255, 250, 235);
const Engine::Color StarOnColor = Engine::Color::FromBytes(250, 200, 40);
const Engine::Color StarOffColor = Engine::Color::FromBytes(190, 190, 190);

// Stars by the stage's thresholds [bronze, silver, gold] as the board holds them.
int StarsOf(int score, const std::vector<int>& thresholds)
{
    // Each threshold reached adds one star, so a score equal to a threshold counts: 2000 against
    // [1000, 2000, 3000] gives 2. An empty list gives 0.
    int stars = 0;
    for (int threshold : thresholds)
    {
        stars += score >= threshold ? 1 : 0;
    }
    return stars;
}

} // namespace

ResultPanel::ResultPanel(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites,
                         StageRunRecorder recorder, BackToMap back)
    : _board(board), _sprites(std::move(sprites)), _recorder(std::move(recorder)), _back(std::move(back))
{
}

void ResultPanel::LateUpdate()
{
    auto board = _board.Get();
    // Stands before the return below, since it has work just when the record exists. A bonus of
    // 1000 adds 1000 / 45 = 22 a frame and the min cuts the last step to land on the exact score;
    // a bonus of 30 would divide to 0, so the max makes it 1 a frame.
    if (_record && _scoreText && _shownScore < _record->Score)
    {
        // The moves-left bonus is added to the shown score over BonusFrames.
        _shownScore = std::min(_record->Score, _shownScore + std::max(1, _bonus / BonusFrames));
        _scoreText->SetText(fmt::format("スコア {}", _shownScore));
    }
    if (_record || !board)
    {
        return;
    }
    const auto& field = board->Field();
    // The result is set once the last sequence of the stage (the clear's specials) has run.
    if (field.Result() == StageResult::Playing)
    {
        return;
    }
    Show();
}

// Counts the attempt before calling the recorder, so a failed recording is counted too. An empty
// recorder and one that throws both fall through to a local record with no best score and no
// rewards, and with stars for a clear only.
StageRunRecord ResultPanel::RecordRun(int score, bool isClear)
{
    ++_recordCount;
    const auto& field = _board.Get()->Field();
    try
    {
        if (_recorder)
        {
            return _recorder(field.Model().Data().StageId(), score, isClear);
        }
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error(fmt::format("the stage result could not be recorded: {}", e.what()));
    }
    return {score, isClear ? StarsOf(score, field.Model().ScoreList()) : 0, false, {}};
}

void ResultPanel::Show()
{
    const auto& field = _board.Get()->Field();
    const bool isClear = field.Result() == StageResult::Cleared;
    const int stageScore = field.Score().Score().Value();
    // A failed stage gets no bonus. With 5 moves left at 100 points each, a clear gets 500.
    _bonus = isClear ? UIModel::GetMovesScore(field.Model().Data()) * field.UI().MovesCount() : 0;
    // The bonus is part of the recorded score, and stars, best mark and rewards below are read
    // from this record, so it has to be set first.
    _record = RecordRun(stageScore + _bonus, isClear);
    // The count starts from the score without the bonus, for example 4000 on the way to 4500. The
    // min keeps the start from lying above the recorded score, as the count only goes up.
    _shownScore = std::min(stageScore, _record->Score);

    auto root = GameObject();
    auto shade = Engine::UiFactory::CreateStretched("ResultShade", root);
    Engine::UiFactory::AddImage(shade, ShadeColor);
    auto panel = Engine::UiFactory::Create("ResultPanel", shade, {0.5f, 0.5f}, {0, 0}, {860, 1000});
    Engine::UiFactory::AddImage(panel, PanelColor);
    Engine::UiFactory::AddText(Engine::UiFactory::Create("ResultTitle", panel, {0.5f, 0.85f}, {0, 0}, {800, 140}),
                               isClear ? "ステージクリア！" : "しっぱい…", 80);
    if (isClear)
    {
        for (int i = 0; i < 3; ++i)
        {
            // Puts the three stars at -180, 0 and 180 around the centre.
            auto star = Engine::UiFactory::Create(fmt::format("ResultStar{}", i + 1), panel, {0.5f, 0.66f},
                                                  {(i - 1) * 180.0f, 0}, {140, 140});
            const bool isOn = i < _record->Star;
            auto sprite = _sprites ? _sprites->Get(isOn ? StarOnPath : StarOffPath) : nullptr;
            Engine::UiFactory::AddImage(star, sprite ? Engine::Color::White() : isOn ? StarOnColor : StarOffColor)
                ->SetSprite(sprite);
        }
    }
    // Kept as a member because LateUpdate rewrites it while the score counts up.
    _scoreText = Engine::UiFactory::AddText(
        Engine::UiFactory::Create("ResultScore", panel, {0.5f, 0.5f}, {0, 0}, {800, 110}),
        fmt::format("スコア {}", _shownScore), 64);
    if (_bonus > 0)
    {
        Engine::UiFactory::AddText(Engine::UiFactory::Create("ResultBonus", panel, {0.5f, 0.562f}, {0, 0}, {800, 40}),
                                   fmt::format("のこり{}手ボーナス +{}", field.UI().MovesCount(), _bonus), 34,
                                   Engine::TextAnchor::MiddleCenter, Engine::Color::FromBytes(40, 150, 80));
    }
    if (isClear && _record->IsBestScore)
    {
        Engine::UiFactory::AddText(Engine::UiFactory::Create("ResultBest", panel, {0.5f, 0.42f}, {0, 0}, {800, 60}),
                                   "ハイスコア！", 44, Engine::TextAnchor::MiddleCenter,
                                   Engine::Color::FromBytes(220, 60, 60));
    }
    if (!_record->Rewards.empty())
    {
        Engine::UiFactory::AddText(
            Engine::UiFactory::Create("ResultReward", panel, {0.5f, 0.36f}, {0, 0}, {800, 60}),
            StageResultButtons::RewardLine(_record->Rewards), 40);
    }
    StageResultButtons::Create(panel, field.Model().Data().StageId());
    auto back = Engine::UiFactory::CreateButton("ResultBackButton", panel, {0.5f, 0.11f}, {0, 0}, {480, 120},
                                                "マップへ", Engine::Color::FromBytes(255, 170, 60), 52);
    Engine::AddTo(back->OnClick().Subscribe(
                      [this](const Engine::Unit&)
                      {
                          // The flag is set before _back is called, so a second tap during the
                          // change of screen does nothing.
                          if (!_isLeaving && _back)
                          {
                              OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
                              _isLeaving = true;
                              _back();
                          }
                      }),
                  *root);
}

} // namespace Tessel
