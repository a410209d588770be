/*
 * Fills the suggested chain as indices into the model's pieces, from the installed chain search if
 * there is one, otherwise from the longest-chain search. Both paths store the flag last with
 * release order, so a thread that reads it as true also sees the finished list.
 */
#include "puzzle/Suggest/FieldSuggestModel.h"

#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include <algorithm>

namespace Tessel
{

void FieldSuggestModel::SetMaxLinkPieceStack()
{
    if (_chainSearch)
    {
        _maxLinkStack.clear();
        for (const auto& cell : _chainSearch())
        {
            auto piece = std::find_if(_pieces.begin(), _pieces.end(),
                                      [cell](const LinkSearchPiece& candidate) { return candidate.Cell == cell; });
            // A cell with no matching piece is dropped, so the stack can be shorter than the
            // answer.
            if (piece != _pieces.end())
            {
                _maxLinkStack.push_back(static_cast<int>(piece - _pieces.begin()));
            }
        }
        _isLinkCompleted.store(true, std::memory_order_release);
        return;
    }
    int survey = _surveyMaxCount > 0 ? _surveyMaxCount : FieldLinkCountUtility::DefaultSurveyMaxCount;
    _maxLinkStack =
        FieldLinkCountUtility::GetMaxLinkPieceStack(_pieces, _pieceDistanceThreshold, _blockLines, survey);
    _isLinkCompleted.store(true, std::memory_order_release);
}

} // namespace Tessel
