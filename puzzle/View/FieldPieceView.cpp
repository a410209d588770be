/*
 * Computes a piece's position from the timeline's clock instead of stepping it each frame, and
 * schedules the end of moves, animations and flights. MovePosition, Play and FlyTo all pass
 * through After, which runs the view's own step before the caller's callback. The timeline and
 * lengths are held by reference and must outlive the view.
 */
#include "puzzle/View/FieldPieceView.h"

#include <algorithm>

namespace Tessel
{

FieldPieceView::FieldPieceView(FieldTimeline& timeline, const FieldAnimationLengths& lengths)
    : _timeline(timeline), _lengths(lengths)
{
}

FieldPieceView::~FieldPieceView()
{
    if (_alive)
    {
        *_alive = false;
    }
}

void FieldPieceView::Reset()
{
    if (_alive)
    {
        *_alive = false;
        // Pending steps hold only a weak pointer, so dropping this one expires them; the next
        // timed step gets a new token and cannot revive them.
        _alive.reset();
    }
    _from = _to = {};
    _moveStart = 0;
    _moveDuration = 0;
    _anim = FieldPieceAnim::Idle;
    _played.clear();
    _skin = FieldPieceType::None;
    _isGone = false;
    _isLightShown = false;
    _isFaded = false;
    _balloon = SpecialPieceType::None;
    _balloonDirection = {};
    _sortingOrder = 0;
    _eyesOpen = false;
    _isConfirmShown = false;
    _shownScore = 0;
}

Vector2 FieldPieceView::Position() const
{
    return Vector2::Lerp(_from, _to, MoveProgress());
}

float FieldPieceView::MoveProgress() const
{
    // Without a duration there is nothing to divide by, and progress 1 makes Position return the
    // target.
    if (_moveDuration <= 0)
    {
        return 1;
    }
    double t = (_timeline.Now() - _moveStart) / _moveDuration;
    // With start 2.0 and duration 0.4, time 2.1 gives 0.25; the clamp stops the piece at its
    // target after 2.4.
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void FieldPieceView::SetPosition(Vector2 position)
{
    _from = _to = position;
    // Ends the move but cancels no callback already scheduled for it.
    _moveDuration = 0;
}

void FieldPieceView::After(float seconds, std::function<void()> viewStep, std::function<void()> onCompleted)
{
    if (seconds <= 0)
    {
        if (viewStep)
        {
            viewStep();
        }
        if (onCompleted)
        {
            onCompleted();
        }
        return;
    }
    if (!_alive)
    {
        _alive = std::make_shared<bool>(true);
    }
    std::weak_ptr<bool> alive = _alive;
    _timeline.After(seconds,
                    [alive, viewStep = std::move(viewStep), onCompleted = std::move(onCompleted)]
                    {
                        // The view step may touch the view, so it is skipped once the token has
                        // expired; onCompleted runs regardless.
                        if (viewStep && !alive.expired())
                        {
                            viewStep();
                        }
                        if (onCompleted)
                        {
                            onCompleted();
                        }
                    });
}

void FieldPieceView::StartMove(Vector2 target, float duration)
{
    // Must come first, because Position reads the fields set below. A move from (0, 0) to (4, 0)
    // interrupted halfway goes on from (2, 0) without a jump.
    _from = Position();
    _to = target;
    _moveStart = _timeline.Now();
    _moveDuration = duration;
}

void FieldPieceView::MovePosition(Vector2 target, float duration, std::function<void()> onCompleted)
{
    StartMove(target, duration);
    After(duration, {}, std::move(onCompleted));
}

void FieldPieceView::Play(FieldPieceAnim anim, std::function<void()> onCompleted)
{
    _anim = anim;
    float length = _lengths.Of(anim);
    // The record grows with each call until Reset clears it.
    _played.push_back({anim, length});
    After(length, {}, std::move(onCompleted));
}

void FieldPieceView::FlyTo(Vector2 target, std::function<void()> onCompleted)
{
    StartMove(target, _lengths.Flight);
    After(
        _lengths.Flight, [this] { _isGone = true; }, std::move(onCompleted));
}

void FieldPieceView::SetBalloon(SpecialPieceType type, Vector2 direction)
{
    _balloon = type;
    _balloonDirection = direction;
}

} // namespace Tessel
