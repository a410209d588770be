#pragma once

#include "game/InGame/BoardLayout.h"
#include "game/InGame/BoardSprites.h"
#include "game/InGame/ImagePool.h"

#include "puzzle/Field/FieldCell.h"
#include "puzzle/Field/FieldPresenter.h"

#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Tessel
{

// The board on the screen: every frame (late update, after the field's timeline has moved the
// pieces) it mirrors the puzzle's models onto images on the canvas: the cell backgrounds, ice,
// gold and conveyors under the pieces, each piece with its kind's sprite where its view stands
// now (so falls and refills animate on frame time), dimmed while it cannot join the chain,
// highlighted while lit or suggested, its special overlay, the bubbles and walls over them, and
// the link line through the chain being drawn; pieces taken off the board stay drawn, over the
// board and the HUD's side of the screen, while they play their leaving animation and fly to
// their counter. Field
// units map to the board rectangle with BoardLayout's one scale and offset; the board object is
// a raycast target, so pointer input on it reaches BoardInput. The view shares the field
// presenter it shows (a tool may hand it one that another object owns and keeps alive). Main
// thread only.
class BoardView : public Engine::Component
{
public:
    BoardView(std::shared_ptr<FieldPresenter> field, std::shared_ptr<BoardSprites> sprites);

    // Makes the board object under the canvas, fitted into the area (canvas units from the
    // canvas's bottom left), centred across it at its top, with its view and its input.
    static std::shared_ptr<BoardView> Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                             std::shared_ptr<FieldPresenter> field,
                                             std::shared_ptr<BoardSprites> sprites, Engine::Rect area);

    FieldPresenter& Field() { return *_field; }
    const FieldPresenter& Field() const { return *_field; }
    const BoardLayout& Layout() const { return *_layout; }

    // The centre of the cell in screen pixels from the bottom left.
    Engine::Vector2 CellScreenPosition(FieldCell cell) const;
    // The cell under a screen point, if any.
    std::optional<FieldCell> CellAt(Engine::Vector2 screen) const;
    // The cell whose centre is near the screen point (BoardLayout::CellNear), if any.
    std::optional<FieldCell> CellNear(Engine::Vector2 screen) const;
    Engine::Vector2 ScreenToBoard(Engine::Vector2 screen) const;
    // Where a piece's view stands now, in screen pixels from the bottom left.
    Engine::Vector2 PieceScreenPosition(const FieldPieceView& view) const;
    // The pieces taken off the board that still play their leaving animation.
    std::vector<FieldPiecePtr> LeavingPieces() const;

    // Mirrors the models now (the late update does it every frame).
    void Refresh();

    // Where a goal's picture stands on the screen (pixels), if the screen shows it: pieces
    // removed toward that goal fly there, shrinking on the way.
    using GoalTarget = std::function<std::optional<Engine::Vector2>(ClearConditionsType)>;
    void SetGoalTarget(GoalTarget target) { _goalTarget = std::move(target); }

protected:
    void LateUpdate() override { Refresh(); }

private:
    struct Layers
    {
        explicit Layers(const std::shared_ptr<Engine::GameObject>& board);
        ImagePool cells;
        ImagePool under;
        ImagePool highlights;
        ImagePool pieces;
        ImagePool overlays;
        ImagePool over;
        ImagePool link;
    };

    void DrawCells();
    void DrawUnderPieces();
    void DrawPieces();
    void DrawOverPieces();
    void DrawLink();
    // Pieces that left the board since the last frame and still play their leaving animation.
    void DrawLeaving(std::vector<FieldPiecePtr> onBoard);
    void DrawPiece(ImagePool& pool, const FieldPieceView& view, const IFieldPiecePresenter& piece,
                   Engine::Vector2 centre, Engine::Vector2 size);
    Engine::Vector2 CellSize(float fraction) const;

    std::shared_ptr<FieldPresenter> _field;
    std::shared_ptr<BoardSprites> _sprites;
    std::unique_ptr<BoardLayout> _layout;
    std::unique_ptr<Layers> _layers;
    // Over the board, unclipped: where leaving pieces are drawn.
    std::shared_ptr<Engine::GameObject> _leavingLayer;
    std::unique_ptr<ImagePool> _leavingPool;
    std::vector<FieldPiecePtr> _shownPieces;
    struct Leaving
    {
        FieldPiecePtr piece;
        int framesLeft;
    };
    std::vector<Leaving> _leaving;
    GoalTarget _goalTarget;
};

} // namespace Tessel
