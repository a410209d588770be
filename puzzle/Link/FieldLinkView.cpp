/*
 * Keeps the steps of the drawn chain as segments and passes each shown score on to the score
 * stream.
 */
#include "puzzle/Link/FieldLinkView.h"

#include "puzzle/View/FieldPieceView.h"

namespace Tessel
{

void FieldLinkView::AddSegment(const FieldPiecePtr& previous, const FieldPiecePtr& current)
{
    // A rainbow at either end colours the step; the next call sets the colour afresh.
    bool rainbow = previous->Type() == FieldPieceType::Rainbow || current->Type() == FieldPieceType::Rainbow;
    SetLineColor(rainbow ? LineColor::Rainbow : LineColor::Normal);
    _segments.push_back({previous, current, _color});
}

void FieldLinkView::RemoveLastSegment()
{
    if (!_segments.empty())
    {
        _segments.pop_back();
    }
}

void FieldLinkView::ShowScore(IFieldPiecePresenter& piece, int score)
{
    piece.View().ShowScore(score);
    _onAddScoreSubject.OnNext(score);
}

} // namespace Tessel
