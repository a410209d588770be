#pragma once

#include "puzzle/Vector2.h"
#include "puzzle/View/FieldAnimationLengths.h"
#include "puzzle/View/FieldTimeline.h"
#include "puzzle/Vocabulary/FieldPieceType.h"
#include "puzzle/Vocabulary/SpecialPieceType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// The headless view of one piece: where it stands (moving between two points over frame
// time), its skin, the animation states it played with their lengths, and its display
// flags. Completion callbacks run on the field's timeline; they still run when the view is
// gone first, so a sequence waiting on them never stalls.
class FieldPieceView
{
public:
    struct PlayedAnim
    {
        FieldPieceAnim Anim;
        float Length;
        bool operator==(const PlayedAnim&) const = default;
    };

    FieldPieceView(FieldTimeline& timeline, const FieldAnimationLengths& lengths);
    ~FieldPieceView();
    FieldPieceView(const FieldPieceView&) = delete;
    FieldPieceView& operator=(const FieldPieceView&) = delete;

    // Back to a new view's state; timed steps still pending for the old state are dropped
    // (their completion callbacks still run).
    void Reset();

    Vector2 Position() const;
    Vector2 TargetPosition() const { return _to; }
    // Where the current move started, and how much of it is done (1 when not moving).
    Vector2 MoveStartPosition() const { return _from; }
    float MoveProgress() const;
    void SetPosition(Vector2 position);
    void MovePosition(Vector2 target, float duration, std::function<void()> onCompleted);

    void Play(FieldPieceAnim anim, std::function<void()> onCompleted);
    FieldPieceAnim CurrentAnim() const { return _anim; }
    const std::vector<PlayedAnim>& PlayedAnims() const { return _played; }

    void SetSkin(FieldPieceType type) { _skin = type; }
    FieldPieceType Skin() const { return _skin; }

    // Flies to a display point (goal counter, garage, score) and disappears there.
    void FlyTo(Vector2 target, std::function<void()> onCompleted);
    bool IsGone() const { return _isGone; }

    void SetLight(bool shown) { _isLightShown = shown; }
    bool IsLightShown() const { return _isLightShown; }
    void SetFaded(bool faded) { _isFaded = faded; }
    bool IsFaded() const { return _isFaded; }
    void SetBalloon(SpecialPieceType type, Vector2 direction);
    SpecialPieceType Balloon() const { return _balloon; }
    Vector2 BalloonDirection() const { return _balloonDirection; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int SortingOrder() const { return _sortingOrder; }
    void SetEyesActive(bool isOpen) { _eyesOpen = isOpen; }
    bool EyesOpen() const { return _eyesOpen; }
    void SetConfirm(bool shown) { _isConfirmShown = shown; }
    bool IsConfirmShown() const { return _isConfirmShown; }
    // The floating score label shown over the piece, 0 when none.
    void ShowScore(int score) { _shownScore = score; }
    int ShownScore() const { return _shownScore; }

private:
    void StartMove(Vector2 target, float duration);
    void After(float seconds, std::function<void()> viewStep, std::function<void()> onCompleted);

    FieldTimeline& _timeline;
    const FieldAnimationLengths& _lengths;
    // Created when the first timed callback is scheduled; tells it whether the view still exists.
    std::shared_ptr<bool> _alive;
    Vector2 _from;
    Vector2 _to;
    double _moveStart = 0;
    float _moveDuration = 0;
    FieldPieceAnim _anim = FieldPieceAnim::Idle;
    std::vector<PlayedAnim> _played;
    FieldPieceType _skin = FieldPieceType::None;
    bool _isGone = false;
    bool _isLightShown = false;
    bool _isFaded = false;
    SpecialPieceType _balloon = SpecialPieceType::None;
    Vector2 _balloonDirection;
    int _sortingOrder = 0;
    bool _eyesOpen = false;
    bool _isConfirmShown = false;
    int _shownScore = 0;
};

} // namespace Tessel
