#pragma once

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

class BoardView;
class IFieldPiecePresenter;

// What the stage screen shows after a release, over the board: the points each linked piece
// earned float up from where it was removed and fade ("FloatingScore"); a move whose removals
// chained through specials, or a long chain, gets a callout in the middle of the board
// ("Callout": いいね！, すごい！, さいこう！ by the passes, ロングチェーン！ for 8 pieces or
// more); pieces removed by a special's blast throw sparks ("Spark"); a boss on the board wears
// the moves left until it acts ("BossCoolDown"). Main thread only; the component sits on the
// screen's canvas.
class StageFeedback : public Engine::Component
{
public:
    static constexpr int LongChain = 8;
    static constexpr int FloatFrames = 48;
    static constexpr int CalloutFrames = 70;
    static constexpr int SparkFrames = 30;

    explicit StageFeedback(const std::shared_ptr<BoardView>& board);

    // What is on screen now, for tests.
    int FloatingScoreCount() const;
    const std::string& LastCallout() const { return _lastCallout; }
    int SparkCount() const;
    // The boss's badge text, "" without a boss.
    std::string BossCoolDownText() const;

    // The callout of a move: its passes first, else its length; "" for none.
    static std::string CalloutOf(int chainLength, int chainType);

protected:
    void LateUpdate() override;

private:
    struct Effect
    {
        enum class Kind
        {
            Score,
            Callout,
            Spark,
        };
        Kind kind;
        std::shared_ptr<Engine::GameObject> object;
        Engine::Vector2 position;
        Engine::Vector2 velocity;
        Engine::Color color;
        int frame = 0;
        int frames = 0;
    };

    void ShowBossCoolDown();
    void Spawn(Effect::Kind kind, const std::string& text, Engine::Vector2 screen, Engine::Vector2 velocity,
               Engine::Color color, int fontSize, Engine::Vector2 size);
    Engine::Vector2 ToCanvas(Engine::Vector2 screen) const;

    Engine::Ref<BoardView> _board;
    std::vector<Effect> _effects;
    // The leaving pieces already given their points or sparks.
    std::vector<const IFieldPiecePresenter*> _seen;
    std::size_t _chainLength = 0;
    bool _wasIdle = true;
    std::string _lastCallout;
    unsigned _sparkSeed = 1;
    std::shared_ptr<Engine::GameObject> _bossBadge;
};

} // namespace Tessel
