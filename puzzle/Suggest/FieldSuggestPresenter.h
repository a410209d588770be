#pragma once

#include "puzzle/Field/FieldLines.h"
#include "puzzle/Suggest/FieldSuggestModel.h"

#include "engine/Tasks/Routine.h"

#include <memory>
#include <thread>
#include <vector>

namespace Tessel
{

// Shows an idle player the longest chain. Registering starts the search on a worker thread
// over a fresh copy of the board (each search has its own model, so a search still running
// when the board changes never sees the change), polls for its end every 0.5 s of frame
// time, and from then on shows the chain every 5 s (its pieces play Suggest) until the
// suggestion is withdrawn. Main thread only, apart from the search itself.
class FieldSuggestPresenter
{
public:
    static constexpr double PollInterval = 0.5;
    static constexpr double ShowInterval = 5.0;

    FieldSuggestPresenter() = default;
    FieldSuggestPresenter(const FieldSuggestPresenter&) = delete;
    FieldSuggestPresenter& operator=(const FieldSuggestPresenter&) = delete;
    ~FieldSuggestPresenter();

    void ResetPieces();
    void AddPiece(const FieldPiecePtr& piece);
    void SetPieceDistanceThreshold(float threshold) { _pieceDistanceThreshold = threshold; }
    void SetBlockLines(const FieldGimmickBlockLineModel* blockLines) { _blockLines = blockLines; }
    void SetSurveyMaxCount(int surveyMaxCount) { _surveyMaxCount = surveyMaxCount; }
    // Makes, on the main thread, the search each suggestion runs instead of the longest chain
    // (empty: the longest chain).
    using ChainSearchSource = std::function<FieldSuggestModel::ChainSearch()>;
    void SetChainSearchSource(ChainSearchSource source) { _chainSearchSource = std::move(source); }

    // Starts the search over the pieces added since the last reset.
    void SetMaxLinkPieceStack();
    void RegisterSuggest();
    void UnregisterSuggest();
    // Waits for a running search to end (the presenter's owner going away, tests).
    void WaitForSearch();

    bool IsLinkCompleted() const { return _model && _model->IsLinkCompleted(); }
    // The pieces of the longest chain found, empty until the search ended.
    std::vector<FieldPiecePtr> SuggestedPieces() const;
    int ShownCount() const { return _shownCount; }

private:
    Engine::Routine Poll(std::shared_ptr<FieldSuggestModel> model);
    void Show(const FieldSuggestModel& model);
    void HideShown();

    std::vector<FieldPiecePtr> _pieces;
    // The pieces of the running or last search, as its model indexes them.
    std::vector<FieldPiecePtr> _searchPieces;
    float _pieceDistanceThreshold = 0;
    int _surveyMaxCount = 0;
    const FieldGimmickBlockLineModel* _blockLines = nullptr;
    std::shared_ptr<FieldSuggestModel> _model;
    ChainSearchSource _chainSearchSource;
    std::thread _worker;
    Engine::Routine _routine;
    std::vector<FieldPiecePtr> _shown;
    int _shownCount = 0;
};

} // namespace Tessel
