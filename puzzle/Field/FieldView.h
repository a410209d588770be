#pragma once

#include "puzzle/Field/FieldLines.h"
#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Stage/FieldLayer.h"

#include "engine/Tasks/Routine.h"

namespace Tessel
{

// The board's lines and the board-wide steps over them: building the lines from a stage,
// collecting the cells of 2 x 2 pieces, and the falling cycles.
class FieldView
{
public:
    static constexpr float DefaultScreenWidth = 640.0f;
    static constexpr float DefaultScreenHeight = 1136.0f;

    explicit FieldView(const FieldPieceFactory& factory) : _factory(factory) {}

    // Wired into every line the view builds.
    void SetAddPieceRequest(FieldLinePresenter::AddPieceRequest request)
    {
        _addPieceRequest = std::move(request);
    }

    // Replaces the lines: one per line of the stage, its rows added bottom to top with their
    // gimmick and count, generator slots on the listed lines, placed left to right.
    void SetLines(const FieldLayer& fieldPieces, const FieldLayer& gimmicks, const FieldLayer& gimmickCounts,
                  const std::vector<int>& createLineList,
                  const std::vector<FieldPieceType>& createPieceTypeList,
                  const FieldGimmickBlockLinePresenter* blockLinePresenter);
    const FieldLines& Lines() const { return _lines; }

    // Every 2 x 2 piece collects its Cell pieces.
    void MergeLargePieces();

    // Falling cycles until one changes nothing: straight falls, 2 x 2 blocks, diagonal
    // slides (from the right neighbour first), then new pieces through generator slots;
    // each cycle waits for its animations.
    Engine::Routine FallPieces();

    // Line i of n stands at x = 78 × (i − n / 2) + 39.
    static float LineX(int index, int lineCount);
    // The camera's orthographic size for a screen: taller screens than the design's
    // 640 × 1136 widen it by the ratio, so the whole board shows.
    static float FitCamera(float orthographicSize, float screenWidth, float screenHeight);

private:
    const FieldPieceFactory& _factory;
    FieldLines _lines;
    FieldLinePresenter::AddPieceRequest _addPieceRequest;
};

} // namespace Tessel
