#include "puzzle/Suggest/FieldSuggestModel.h"

#include "puzzle/Suggest/FieldLinkCountUtility.h"

namespace Tessel
{

void FieldSuggestModel::SetMaxLinkPieceStack()
{
    int survey = _surveyMaxCount > 0 ? _surveyMaxCount : FieldLinkCountUtility::DefaultSurveyMaxCount;
    _maxLinkStack =
        FieldLinkCountUtility::GetMaxLinkPieceStack(_pieces, _pieceDistanceThreshold, _blockLines, survey);
    _isLinkCompleted.store(true, std::memory_order_release);
}

} // namespace Tessel
