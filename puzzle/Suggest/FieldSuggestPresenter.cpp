/*
 * Runs each suggestion search on a worker thread and replays its result from a polling coroutine.
 * Registering withdraws the old suggestion, snapshots the board into a new model, starts the
 * worker and then the coroutine. The completion flag of the model is what lets the coroutine and
 * SuggestedPieces read the chain.
 */
#include "puzzle/Suggest/FieldSuggestPresenter.h"

#include "puzzle/View/FieldPieceView.h"

#include "engine/Tasks/Waits.h"

namespace Tessel
{

FieldSuggestPresenter::~FieldSuggestPresenter()
{
    _routine.Stop();
    // A std::thread destroyed while joinable terminates the program.
    WaitForSearch();
}

void FieldSuggestPresenter::ResetPieces()
{
    _pieces.clear();
}

void FieldSuggestPresenter::AddPiece(const FieldPiecePtr& piece)
{
    _pieces.push_back(piece);
}

void FieldSuggestPresenter::WaitForSearch()
{
    if (_worker.joinable())
    {
        _worker.join();
    }
}

void FieldSuggestPresenter::SetMaxLinkPieceStack()
{
    // Blocks until the previous search ends, since assigning to a joinable std::thread also
    // terminates.
    WaitForSearch();
    auto model = std::make_shared<FieldSuggestModel>();
    for (const auto& piece : _pieces)
    {
        auto [row, line] = piece->GetIndex();
        model->AddPiece(LinkSearchPiece::Of(*piece, {line, row}, piece->CachePosition()));
    }
    model->SetPieceDistanceThreshold(_pieceDistanceThreshold);
    model->SetSurveyMaxCount(_surveyMaxCount);
    if (_blockLines)
    {
        model->SetBlockLines(*_blockLines);
    }
    if (_chainSearchSource)
    {
        model->SetChainSearch(_chainSearchSource());
    }
    _model = model;
    // The result holds indices, so this list must keep the order given to the model even if
    // _pieces is reset later.
    _searchPieces = _pieces;
    // The captured shared pointer keeps the model alive until the worker finishes, even once
    // _model is replaced.
    _worker = std::thread([model] { model->SetMaxLinkPieceStack(); });
}

void FieldSuggestPresenter::RegisterSuggest()
{
    // The old routine must stop first, because Show looks up its model's indices in _searchPieces,
    // which the new search replaces.
    UnregisterSuggest();
    SetMaxLinkPieceStack();
    _routine = Poll(_model);
    _routine.Start();
}

void FieldSuggestPresenter::UnregisterSuggest()
{
    _routine.Stop();
    HideShown();
}

Engine::Routine FieldSuggestPresenter::Poll(std::shared_ptr<FieldSuggestModel> model)
{
    while (!model->IsLinkCompleted())
    {
        co_await Engine::Delay(PollInterval);
    }
    // Has no exit of its own; stopping the routine ends it.
    while (true)
    {
        co_await Engine::Delay(ShowInterval);
        Show(*model);
    }
}

std::vector<FieldPiecePtr> FieldSuggestPresenter::SuggestedPieces() const
{
    std::vector<FieldPiecePtr> pieces;
    if (!IsLinkCompleted())
    {
        return pieces;
    }
    for (int index : _model->MaxLinkStack())
    {
        pieces.push_back(_searchPieces[index]);
    }
    return pieces;
}

void FieldSuggestPresenter::Show(const FieldSuggestModel& model)
{
    HideShown();
    for (int index : model.MaxLinkStack())
    {
        _shown.push_back(_searchPieces[index]);
        _searchPieces[index]->Play(FieldPieceAnim::Suggest, {});
    }
    ++_shownCount;
}

void FieldSuggestPresenter::HideShown()
{
    for (const auto& piece : _shown)
    {
        // A piece that has moved on to another animation is left alone, so hiding does not cut
        // that short.
        if (piece->View().CurrentAnim() == FieldPieceAnim::Suggest)
        {
            piece->Play(FieldPieceAnim::Idle, {});
        }
    }
    _shown.clear();
}

} // namespace Tessel
