#pragma once

#include "puzzle/Piece/IFieldPiecePresenter.h"

#include "engine/Streams/Subject.h"

#include <functional>
#include <optional>
#include <vector>

namespace Tessel
{

// The drawn chain: one segment per step between two linked pieces, drawn with the normal
// or the rainbow material (a step touching a rainbow), and the drag line from the last
// linked piece to the pointer. It also shows the floating score of each linked piece and
// reports it to the score display.
class FieldLinkView
{
public:
    enum class LineColor
    {
        Normal,
        Rainbow,
    };
    struct Segment
    {
        FieldPiecePtr Previous;
        FieldPiecePtr Current;
        LineColor Color;
    };

    void SetLineColor(LineColor color) { _color = color; }
    void AddSegment(const FieldPiecePtr& previous, const FieldPiecePtr& current);
    void RemoveLastSegment();
    void ClearSegments() { _segments.clear(); }
    const std::vector<Segment>& Segments() const { return _segments; }

    void StartDragLine(Vector2 from) { _dragLineStart = from; }
    void RemoveDragLine() { _dragLineStart.reset(); }
    std::optional<Vector2> DragLineStart() const { return _dragLineStart; }

    // Every per-piece score, in the order the pieces scored (main thread, synchronously).
    const Engine::Subject<int>& OnAddScoreSubject() const { return _onAddScoreSubject; }
    void ShowScore(IFieldPiecePresenter& piece, int score);

private:
    LineColor _color = LineColor::Normal;
    std::vector<Segment> _segments;
    std::optional<Vector2> _dragLineStart;
    Engine::Subject<int> _onAddScoreSubject;
};

} // namespace Tessel
