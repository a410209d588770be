/*
 * Builds the board's lines from a stage's layers and brings the board to rest after pieces leave
 * it. SetLines creates and fills the lines one by one, then links neighbours, then merges large
 * pieces, since both later steps need the whole set. FallPieces works in cycles over those same
 * lines: every line finishes one kind of movement before the next kind starts, and a cycle's
 * animations end before the next cycle begins. LineX and FitCamera are plain arithmetic that keeps
 * the board centred and its full width in view.
 */
#include "puzzle/Field/FieldView.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/InGameParameter.h"
#include "puzzle/Piece/ILargePiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/CompletionGroup.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

void FieldView::SetLines(const FieldLayer& fieldPieces, const FieldLayer& gimmicks,
                         const FieldLayer& gimmickCounts, const std::vector<int>& createLineList,
                         const std::vector<FieldPieceType>& createPieceTypeList,
                         const FieldGimmickBlockLinePresenter* blockLinePresenter)
{
    _lines.clear();
    int lineCount = static_cast<int>(fieldPieces.size());
    for (int i = 0; i < lineCount; ++i)
    {
        auto line = std::make_shared<FieldLinePresenter>(_factory);
        line->SetBlockLinePresenter(blockLinePresenter);
        line->SetIndex(i);
        line->SetCreatePieceTypeList(createPieceTypeList);
        auto rows = fieldPieces.find(i);
        if (rows != fieldPieces.end())
        {
            auto gimmickLine = gimmicks.find(i);
            auto countLine = gimmickCounts.find(i);
            for (const auto& [row, value] : rows->second)
            {
                // The test compares the row with the number of entries, so gimmick rows must also
                // run from 0 without gaps. With three entries, rows 0 to 2 are read and row 3 gets
                // None.
                bool hasGimmick =
                    gimmickLine != gimmicks.end() && static_cast<int>(gimmickLine->second.size()) > row;
                bool hasCount =
                    countLine != gimmickCounts.end() && static_cast<int>(countLine->second.size()) > row;
                auto gimmick =
                    hasGimmick ? static_cast<GimmickType>(LayerValue(gimmicks, i, row)) : GimmickType::None;
                int count = hasCount ? LayerValue(gimmickCounts, i, row) : 0;
                line->AddTopPiece(static_cast<FieldPieceType>(value), gimmick, count, {});
            }
        }
        if (std::find(createLineList.begin(), createLineList.end(), i) != createLineList.end())
        {
            line->SetFallIndex();
        }
        line->SetX(LineX(i, lineCount));
        line->SetPiecePositions();
        line->SetAddPieceRequest(_addPieceRequest);
        _lines.push_back(line);
    }
    // Neighbours are linked in a second loop because a line's right neighbour does not exist while
    // the line is being built. The pointers are raw, and _lines keeps their targets alive.
    for (int i = 0; i < lineCount; ++i)
    {
        _lines[i]->SetNeighbours(i > 0 ? _lines[i - 1].get() : nullptr,
                                 i + 1 < lineCount ? _lines[i + 1].get() : nullptr);
    }
    MergeLargePieces();
}

void FieldView::MergeLargePieces()
{
    ForEachPiece(_lines,
                 [this](FieldCell cell, const FieldPiecePtr& piece)
                 {
                     auto large = TesselInGameUtility::IsLargePiece(piece->Type())
                                      ? GetPieceFacet<ILargePiecePresenter>(piece)
                                      : nullptr;
                     if (large)
                     {
                         large->MergeLargePieces(cell.first, cell.second, _lines);
                     }
                 });
}

Engine::Routine FieldView::FallPieces()
{
    // Every cycle that changes something moves a piece down or brings one in, so a board
    // settles within a few cycles per slot; the bound only guards against a rule that never does.
    int slots = 0;
    for (const auto& line : _lines)
    {
        slots += line->Count();
    }
    // The bound grows with the board: 81 slots allow 4 × 82 = 328 cycles. The added 1 lets an
    // empty board run its one quiet cycle instead of logging the warning at once.
    const int maxCycles = 4 * (slots + 1);
    for (int cycle = 0;; ++cycle)
    {
        if (cycle == maxCycles)
        {
            Engine::Log::Warning(fmt::format("the board did not settle within {} falling cycles", maxCycles));
            break;
        }
        CompletionGroup group;
        bool changed = false;
        for (auto& line : _lines)
        {
            line->InitializeParameter();
        }
        for (auto& line : _lines)
        {
            // The call stands on the right of |=, so it runs for every line. A short-circuiting ||
            // would skip the remaining lines once one had changed. Straight falls come first, so
            // sliding and new pieces only get what they leave open.
            changed |= line->FallPieces(group);
        }
        for (auto& line : _lines)
        {
            changed |= line->FallLargePieces(group);
        }
        for (auto& line : _lines)
        {
            changed |= line->FallRightPieces(group);
        }
        for (auto& line : _lines)
        {
            changed |= line->FallLeftPieces(group);
        }
        for (auto& line : _lines)
        {
            changed |= line->FallTopPieces(group);
        }
        // Waiting comes before the check for change, so the routine does not return while an
        // animation of its last cycle is still running.
        co_await group.Wait();
        if (!changed)
        {
            break;
        }
    }
}

float FieldView::LineX(int index, int lineCount)
{
    return InGameParameter::CellWidth * (static_cast<float>(index) - static_cast<float>(lineCount) * 0.5f) +
           InGameParameter::CellWidth * 0.5f;
}

// Scaling by the ratio keeps the visible width at the design's. A 640 × 1420 screen gives 1.25, so
// a size of 5 becomes 6.25; wider screens give less than 1 and keep their size. The width is a
// divisor and must not be 0.
float FieldView::FitCamera(float orthographicSize, float screenWidth, float screenHeight)
{
    float factor = (DefaultScreenWidth / DefaultScreenHeight) * (screenHeight / screenWidth);
    return factor >= 1.0f ? orthographicSize * factor : orthographicSize;
}

} // namespace Tessel
