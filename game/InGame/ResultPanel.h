#pragma once

#include "game/InGame/BoardSprites.h"
#include "game/InGame/StageRunRecorder.h"

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/UI/Text.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tessel
{

class BoardView;

// The panel shown when the stage has ended (its result is set once its last sequence ran): cleared or failed,
// the final score (a clear shows the bonus of every move left, "ResultBonus", and counts the
// score up by it over BonusFrames); for a clear only the stars (their
// pictures, or plain coloured squares without them), "ハイスコア！" for a new best and what the
// clear paid; the buttons "ResultRetryButton" and "ResultNextButton" (StageResultButtons) and
// "ResultBackButton", which goes back to the map. Showing it records the run exactly once;
// a recording that fails is logged and the panel shows the stars the stage's thresholds give.
// Main thread only.
class ResultPanel : public Engine::Component
{
public:
    using BackToMap = std::function<void()>;

    static constexpr const char* StarOnPath = "Sprite/UI/Icon/star_on";
    static constexpr const char* StarOffPath = "Sprite/UI/Icon/star_off";
    static constexpr int BonusFrames = 45;

    ResultPanel(const std::shared_ptr<BoardView>& board, std::shared_ptr<BoardSprites> sprites,
                StageRunRecorder recorder, BackToMap back);

    bool IsShown() const { return _record.has_value(); }
    // The recorded run, once shown.
    const std::optional<StageRunRecord>& Record() const { return _record; }
    int RecordCount() const { return _recordCount; }

protected:
    void LateUpdate() override;

private:
    void Show();
    StageRunRecord RecordRun(int score, bool isClear);

    Engine::Ref<BoardView> _board;
    std::shared_ptr<BoardSprites> _sprites;
    StageRunRecorder _recorder;
    BackToMap _back;
    std::optional<StageRunRecord> _record;
    int _recordCount = 0;
    bool _isLeaving = false;
    int _bonus = 0;
    int _shownScore = 0;
    std::shared_ptr<Engine::Text> _scoreText;
};

} // namespace Tessel
