#pragma once

#include "puzzle/Gimmick/BlockLine/FieldGimmickBlockLineModel.h"
#include "puzzle/Suggest/LinkSearchPiece.h"

#include <atomic>
#include <functional>
#include <vector>

namespace Tessel
{

// The board as the suggestion saw it and the chain to suggest on it: the longest chain found,
// or, given a chain search, the cells that search answers (a search that reads only its own
// copies of the board). The search (SetMaxLinkPieceStack) may run on a worker thread: it
// reads only this model's copies and writes only MaxLinkStack, then sets IsLinkCompleted; the
// main thread reads the result once the flag is set and never changes the model while the
// search may run.
class FieldSuggestModel
{
public:
    void ResetPieces() { _pieces.clear(); }
    void AddPiece(const LinkSearchPiece& piece) { _pieces.push_back(piece); }
    void SetPieceDistanceThreshold(float threshold) { _pieceDistanceThreshold = threshold; }
    void SetBlockLines(const FieldGimmickBlockLineModel& blockLines) { _blockLines = blockLines; }
    void SetSurveyMaxCount(int surveyMaxCount) { _surveyMaxCount = surveyMaxCount; }
    using ChainSearch = std::function<std::vector<FieldCell>()>;
    void SetChainSearch(ChainSearch search) { _chainSearch = std::move(search); }

    void SetMaxLinkPieceStack();
    bool IsLinkCompleted() const { return _isLinkCompleted.load(std::memory_order_acquire); }
    // Indices into Pieces(); valid once IsLinkCompleted.
    const std::vector<int>& MaxLinkStack() const { return _maxLinkStack; }
    const std::vector<LinkSearchPiece>& Pieces() const { return _pieces; }

private:
    std::vector<LinkSearchPiece> _pieces;
    float _pieceDistanceThreshold = 0;
    int _surveyMaxCount = 0;
    FieldGimmickBlockLineModel _blockLines;
    ChainSearch _chainSearch;
    std::vector<int> _maxLinkStack;
    std::atomic<bool> _isLinkCompleted{false};
};

} // namespace Tessel
