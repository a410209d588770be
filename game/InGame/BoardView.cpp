/*
 * Draws the board by copying the puzzle's state onto pooled UI images, and converts between screen
 * pixels, board units and cells. Create builds the objects and makes the first Refresh; a Refresh
 * then redraws the layers from the field, remembering only the pieces shown last time and those
 * still leaving. DrawPieces gathers the pieces on the board and passes them to DrawLeaving, which
 * compares them with the previous list to find those just taken off. The layout has to be set
 * before anything is drawn or converted.
 */
#include "game/InGame/BoardView.h"

#include "game/InGame/BoardInput.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/FieldPieceView.h"
#include "puzzle/Vocabulary/BeltConveyorDirectionType.h"

#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"

#include <algorithm>
#include <cmath>

namespace Tessel
{

namespace
{

// The board, link, light and suggestion colours are painted as plain rectangles; the cell and wall
// colours show only when the matching sprite is not available.
const Engine::Color BoardColor = Engine::Color::FromBytes(60, 70, 110);
const Engine::Color CellColor = Engine::Color::FromBytes(225, 228, 240);
const Engine::Color LinkColor = Engine::Color::FromBytes(255, 250, 170);
const Engine::Color LightColor = Engine::Color::FromBytes(255, 245, 150);
const Engine::Color SuggestColor = Engine::Color::FromBytes(255, 255, 255);
const Engine::Color WallColor = Engine::Color::FromBytes(90, 60, 40);
const Engine::Color BreakableWallColor = Engine::Color::FromBytes(170, 120, 70);

// How much of a cell a piece covers: the cell background shows around it.
constexpr float PieceFraction = 0.88f;
// Scales red, green and blue of a faded piece, so white becomes 0.45 grey; alpha stays as it was,
// so dimming does not make the piece see-through.
constexpr float DimFactor = 0.45f;
// A leaving piece is drawn at most this many frames, whatever its animations do.
constexpr int LeavingFrames = 600;

// Decides which pieces keep being drawn once their line no longer holds them. A piece that
// disappears during another animation is dropped from the screen at once.
bool IsLeavingAnim(FieldPieceAnim anim)
{
    switch (anim)
    {
    case FieldPieceAnim::Get:
    case FieldPieceAnim::GetWait:
    case FieldPieceAnim::Get3x3:
    case FieldPieceAnim::Get5x5:
    case FieldPieceAnim::GetWithRainbow:
    case FieldPieceAnim::Hide:
        return true;
    default:
        return false;
    }
}

Engine::Color WithAlpha(Engine::Color color, float alpha)
{
    color.a = alpha;
    return color;
}

Engine::Color Dimmed(Engine::Color color)
{
    return {color.r * DimFactor, color.g * DimFactor, color.b * DimFactor, color.a};
}

} // namespace

// Each pool adds its layer object to the board as it is constructed. Members are constructed in
// the order the struct declares them, whatever this list says, so reordering the declarations
// changes which layer covers which.
BoardView::Layers::Layers(const std::shared_ptr<Engine::GameObject>& board)
    : cells(board, "Cell"), under(board, "Gimmick"), highlights(board, "Highlight"), pieces(board, "Piece"),
      overlays(board, "Special"), over(board, "Cover"), link(board, "Link")
{
}

BoardView::BoardView(std::shared_ptr<FieldPresenter> field, std::shared_ptr<BoardSprites> sprites)
    : _field(std::move(field)), _sprites(std::move(sprites))
{
}

// The field is still needed for the layout before it is moved into the view. The board and the
// leaving layer are siblings under the canvas, and the view keeps a reference to the latter.
std::shared_ptr<BoardView> BoardView::Create(const std::shared_ptr<Engine::GameObject>& canvas,
                                             std::shared_ptr<FieldPresenter> field,
                                             std::shared_ptr<BoardSprites> sprites, Engine::Rect area)
{
    auto layout = std::make_unique<BoardLayout>(field->Lines(), Engine::Vector2{area.width, area.height});
    // With an area starting at y 100 and 800 high, and a board 600 high, the centre below comes to
    // 100 + 800 - 300 = 600, which puts the board's top edge at 900, the top of the area.
    const auto size = layout->Size();
    // Centred across the area, at its top: the board stands right below the HUD.
    const Engine::Vector2 centre{area.x + area.width * 0.5f, area.y + area.height - size.y * 0.5f};
    auto board = Engine::UiFactory::Create("Board", canvas, {0, 0}, centre, size);
    board->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    // The board's own graphic catches the pointer; everything drawn on it lets it through.
    Engine::UiFactory::AddImage(board, BoardColor);
    // Clips the board's children, so pieces positioned above the top row stay hidden until they
    // fall into the rectangle.
    board->AddComponent<Engine::RectMask2D>();
    // Shares the board's centre and size, so one set of board coordinates fits both objects, but
    // as a sibling it escapes the board's mask.
    auto leaving = Engine::UiFactory::Create("BoardLeaving", canvas, {0, 0}, centre, size);
    leaving->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    auto view = board->AddComponent<BoardView>(std::move(field), std::move(sprites));
    // The layout and the leaving layer must both be in place before Refresh: drawing reads the
    // layout, and the leaving pool picks its parent only once.
    view->_layout = std::move(layout);
    view->_leavingLayer = leaving;
    board->AddComponent<BoardInput>(view);
    view->Refresh();
    return view;
}

// A board 600 units wide shown 300 pixels wide gives 2 units per pixel, so a point 150 pixels
// right of its left edge maps to x 300. The widths set the scale for both axes, and a rectangle
// without width falls back to 1 instead of dividing by zero. Points outside the board are not
// clamped, which lets a flight end beyond its edges.
Engine::Vector2 BoardView::ScreenToBoard(Engine::Vector2 screen) const
{
    const auto rect = Engine::ScreenRectOf(*GameObject());
    const float unitsPerPixel = rect.width > 0 ? _layout->Size().x / rect.width : 1;
    return {(screen.x - rect.x) * unitsPerPixel, (screen.y - rect.y) * unitsPerPixel};
}

// The inverse of ScreenToBoard for a cell's fixed centre, with the same fallback scale of 1 when
// the layout has no width.
Engine::Vector2 BoardView::CellScreenPosition(FieldCell cell) const
{
    const auto rect = Engine::ScreenRectOf(*GameObject());
    const float pixelsPerUnit = _layout->Size().x > 0 ? rect.width / _layout->Size().x : 1;
    const auto board = _layout->CellCenter(cell);
    return {rect.x + board.x * pixelsPerUnit, rect.y + board.y * pixelsPerUnit};
}

// Starts from the view's current position, so during a fall the result lies between cells, unlike
// CellScreenPosition.
Engine::Vector2 BoardView::PieceScreenPosition(const FieldPieceView& view) const
{
    const auto rect = Engine::ScreenRectOf(*GameObject());
    const float pixelsPerUnit = _layout->Size().x > 0 ? rect.width / _layout->Size().x : 1;
    const auto board = _layout->ToBoard(view.Position());
    return {rect.x + board.x * pixelsPerUnit, rect.y + board.y * pixelsPerUnit};
}

// Returns a separate list sharing ownership of the pieces, so it stays usable after a later
// Refresh removes entries from the view's own list.
std::vector<FieldPiecePtr> BoardView::LeavingPieces() const
{
    std::vector<FieldPiecePtr> pieces;
    for (const auto& leaving : _leaving)
    {
        pieces.push_back(leaving.piece);
    }
    return pieces;
}

std::optional<FieldCell> BoardView::CellAt(Engine::Vector2 screen) const
{
    return _layout->CellAt(ScreenToBoard(screen));
}

std::optional<FieldCell> BoardView::CellNear(Engine::Vector2 screen) const
{
    return _layout->CellNear(ScreenToBoard(screen));
}

Engine::Vector2 BoardView::CellSize(float fraction) const
{
    const float side = _layout->CellSize() * fraction;
    return {side, side};
}

void BoardView::Refresh()
{
    // The pools are made on the first call and not in the constructor, because Create hands over
    // the leaving layer only after the view exists. Without such a layer, leaving pieces are drawn
    // on the board itself.
    if (!_layers)
    {
        _layers = std::make_unique<Layers>(GameObject());
        _leavingPool = std::make_unique<ImagePool>(_leavingLayer ? _leavingLayer : GameObject(), "Leaving");
    }
    // The order of these calls does not decide what covers what between layers; that was fixed
    // when the layers were made. Within one layer, images drawn later lie in front.
    DrawCells();
    DrawUnderPieces();
    DrawPieces();
    DrawOverPieces();
    DrawLink();
}

void BoardView::DrawCells()
{
    auto& pool = _layers->cells;
    pool.Begin();
    const auto sprite = _sprites->Get(BoardSprites::Cell);
    const auto& lines = _field->Lines();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            const auto piece = lines[line]->PieceAt(row);
            // Only a Blank piece leaves a hole in the board. A slot that is empty for the moment
            // still gets its background.
            if (piece && piece->Type() == FieldPieceType::Blank)
            {
                continue;
            }
            pool.Draw(sprite, sprite ? Engine::Color::White() : CellColor, _layout->CellCenter({line, row}),
                      CellSize(0.96f));
        }
    }
    pool.End();
}

void BoardView::DrawUnderPieces()
{
    auto& pool = _layers->under;
    pool.Begin();
    const auto& gimmick = _field->Gimmick();
    const float cell = _layout->CellSize();
    for (const auto& block : gimmick.Gold().Blocks())
    {
        if (block.IsCollected)
        {
            continue;
        }
        // The anchor is the block's lowest, leftmost cell, so the centre moves half a cell for
        // each further cell. With cells of 100 and the anchor's centre at (50, 50), a 2 x 3 block
        // is centred at (100, 150) and drawn 180 by 270.
        const auto span = FieldGimmickGoldModel::Size(block.Type);
        const auto anchor = _layout->CellCenter(block.Anchor);
        const Engine::Vector2 centre{anchor.x + (span.first - 1) * cell * 0.5f,
                                     anchor.y + (span.second - 1) * cell * 0.5f};
        const auto sprite = _sprites->Get(BoardSprites::Gold);
        pool.Draw(sprite, sprite ? Engine::Color::White() : Engine::Color::FromBytes(240, 190, 40), centre,
                  {span.first * cell * 0.9f, span.second * cell * 0.9f});
    }
    for (const auto& [position, layers] : gimmick.Ice().Cells())
    {
        const auto sprite = _sprites->Get(BoardSprites::Ice);
        const auto color = sprite ? Engine::Color::White() : Engine::Color::FromBytes(170, 220, 250);
        // One remaining layer is drawn at 0.7 alpha and two or more fully opaque, so the ice
        // visibly thins when its last layer is reached.
        pool.Draw(sprite, WithAlpha(color, layers > 1 ? 1.0f : 0.7f), _layout->CellCenter(position),
                  CellSize(0.98f));
    }
    for (const auto& [line, rows] : _field->Model().BeltConveyors())
    {
        for (const auto& [row, direction] : rows)
        {
            // The line is checked before it is used as an index, and the row against that line's
            // own length, since lines may differ in length. Entries that fail are skipped.
            if (direction == static_cast<int>(BeltConveyorDirectionType::None) || line < 0 ||
                line >= static_cast<int>(_field->Lines().size()) || row < 0 ||
                row >= _field->Lines()[line]->Count())
            {
                continue;
            }
            const auto sprite = _sprites->Get(BoardSprites::ConveyorPath(static_cast<BeltConveyorDirectionType>(direction)));
            pool.Draw(sprite, sprite ? Engine::Color::White() : Engine::Color::FromBytes(120, 120, 130),
                      _layout->CellCenter({line, row}), CellSize(0.98f));
        }
    }
    pool.End();
}

// The three pools are open together because one piece can add an image to each. The list gathered
// on the way is what DrawLeaving needs afterwards.
void BoardView::DrawPieces()
{
    auto& highlights = _layers->highlights;
    auto& pieces = _layers->pieces;
    auto& overlays = _layers->overlays;
    highlights.Begin();
    pieces.Begin();
    overlays.Begin();
    const float cell = _layout->CellSize();
    std::vector<FieldPiecePtr> onBoard;
    for (const auto& line : _field->Lines())
    {
        for (const auto& piece : line->Pieces())
        {
            // A piece whose view is gone is also kept out of the list, so it counts as off the
            // board even while its line still holds it.
            if (!piece || piece->View().IsGone())
            {
                continue;
            }
            onBoard.push_back(piece);
            const auto& view = piece->View();
            auto centre = _layout->ToBoard(view.Position());
            auto size = CellSize(PieceFraction);
            // With cells of 100, a normal piece is 88 wide; a large one becomes 188 and its centre
            // moves by 50 up and right, leaving a margin of 6 on each side of its 200. The Cell
            // skin keeps the single-cell size.
            if (TesselInGameUtility::IsLargePiece(view.Skin()) && view.Skin() != FieldPieceType::Cell)
            {
                // A 2 x 2 piece stands in its lowest, leftmost cell.
                centre = {centre.x + cell * 0.5f, centre.y + cell * 0.5f};
                size = {size.x + cell, size.y + cell};
            }
            // The rectangle is a tenth of a cell larger than the piece and lies behind it, so a
            // rim of a twentieth of a cell shows on each side. When a piece is both lit and
            // suggested, the light colour wins.
            if (view.IsLightShown() || view.CurrentAnim() == FieldPieceAnim::Suggest)
            {
                highlights.Draw(nullptr, view.IsLightShown() ? LightColor : SuggestColor, centre,
                                {size.x + cell * 0.1f, size.y + cell * 0.1f});
            }
            DrawPiece(pieces, view, *piece, centre, size);
            const auto special = BoardSprites::SpecialPath(view.Balloon());
            if (!special.empty())
            {
                const auto sprite = _sprites->Get(special);
                // Without a sprite the overlay shrinks to 40% of the piece and turns translucent,
                // so the piece beneath can still be recognised.
                overlays.Draw(sprite, sprite ? Engine::Color::White() : WithAlpha(Engine::Color::White(), 0.6f),
                              centre, sprite ? size : Engine::Vector2{size.x * 0.4f, size.y * 0.4f});
            }
        }
    }
    highlights.End();
    pieces.End();
    overlays.End();
    DrawLeaving(std::move(onBoard));
}

// A box is drawn as two images of the same size: first the kind it contains, then its own skin in
// front. Both are dimmed when the view is faded.
void BoardView::DrawPiece(ImagePool& pool, const FieldPieceView& view, const IFieldPiecePresenter& piece,
                          Engine::Vector2 centre, Engine::Vector2 size)
{
    auto draw = [&](FieldPieceType kind)
    {
        const auto path = BoardSprites::PiecePath(kind);
        // Kinds without a picture draw nothing, not even a fallback rectangle.
        if (path.empty())
        {
            return;
        }
        const auto sprite = _sprites->Get(path);
        // White as a tint leaves the sprite's own colours unchanged; dimming then darkens sprite
        // and fallback alike.
        auto color = sprite ? Engine::Color::White() : BoardSprites::FallbackColor(kind);
        pool.Draw(sprite, view.IsFaded() ? Dimmed(color) : color, centre, size);
    };
    if (const auto* box = dynamic_cast<const IBoxPiecePresenter*>(&piece))
    {
        draw(box->ContainPieceType());
    }
    draw(view.Skin());
}

// Takes the list by value because it becomes the record of shown pieces for the next call.
void BoardView::DrawLeaving(std::vector<FieldPiecePtr> onBoard)
{
    auto isOnBoard = [&onBoard](const FieldPiecePtr& piece)
    { return std::find(onBoard.begin(), onBoard.end(), piece) != onBoard.end(); };
    // This must run while the record still holds the previous call's pieces. The animation is
    // tested only here, at the moment a piece goes missing; one that has already begun leaving is
    // not dropped for switching animation.
    for (const auto& piece : _shownPieces)
    {
        if (!isOnBoard(piece) && !piece->View().IsGone() && IsLeavingAnim(piece->View().CurrentAnim()))
        {
            // The count is lowered before each drawing, including the one in this same call: 600
            // becomes 599 at the first and 0 at the 600th, and the next call removes the entry.
            _leaving.push_back({piece, LeavingFrames});
        }
    }
    _shownPieces = std::move(onBoard);
    std::erase_if(_leaving, [&](Leaving& leaving)
                  { return --leaving.framesLeft < 0 || leaving.piece->View().IsGone() || isOnBoard(leaving.piece); });
    auto& pool = *_leavingPool;
    pool.Begin();
    for (const auto& leaving : _leaving)
    {
        const auto& view = leaving.piece->View();
        auto centre = _layout->ToBoard(view.Position());
        float scale = 1;
        // A piece counted toward a goal flies from its cell to the goal's picture.
        const auto goal = TesselInGameUtility::ChangePieceTypeToConditionsType(view.Skin());
        // The flight needs a target callback, a view heading for the clear conditions and a
        // position from the callback. If one of these is lacking, the piece plays its animation at
        // its view's own position.
        const auto icon = _goalTarget && view.TargetPosition() == FieldPresenter::ClearConditionsPosition
                              ? _goalTarget(goal)
                              : std::nullopt;
        if (icon)
        {
            // At progress 0 the piece is at its start in full size, at 0.5 halfway with scale
            // 0.775, and at 1 on the picture with scale 0.55. The target is converted anew at each
            // drawing, so it follows a picture that moves.
            const float t = view.MoveProgress();
            const auto from = _layout->ToBoard(view.MoveStartPosition());
            centre = from + (ScreenToBoard(*icon) - from) * t;
            scale = 1 - 0.45f * t;
        }
        DrawPiece(pool, view, *leaving.piece, centre, CellSize(PieceFraction * scale));
    }
    pool.End();
}

// Bubbles, generator markers and walls share one pool, so the order here matters: walls come last
// and lie in front of the other two.
void BoardView::DrawOverPieces()
{
    auto& pool = _layers->over;
    pool.Begin();
    const auto& gimmick = _field->Gimmick();
    for (const auto& [position, layers] : gimmick.Bubble().Model().Cells())
    {
        const auto sprite = _sprites->Get(BoardSprites::Bubble);
        const auto color = sprite ? Engine::Color::White() : Engine::Color::FromBytes(200, 240, 255);
        // The alpha stays below 1 even with a sprite, so that the piece inside the bubble remains
        // visible; a single layer is fainter than several.
        pool.Draw(sprite, WithAlpha(color, layers > 1 ? 0.75f : 0.5f), _layout->CellCenter(position),
                  CellSize(0.96f));
    }
    const float cell = _layout->CellSize();
    // Where new pieces come in: a marker over the top of the line.
    const auto generator = _sprites->Get(BoardSprites::Generator);
    for (int line : _field->Model().CreateLineList())
    {
        // An empty line is skipped because its top row would come out as -1.
        if (line < 0 || line >= static_cast<int>(_field->Lines().size()) || _field->Lines()[line]->Count() == 0)
        {
            continue;
        }
        const auto top = _layout->CellCenter({line, _field->Lines()[line]->Count() - 1});
        // The marker reaches from 0.25 to 0.47 of a cell above the top cell's centre, so it stays
        // inside the cell and is not cut off by the board's mask.
        pool.Draw(generator, generator ? Engine::Color::White() : WithAlpha(Engine::Color::White(), 0.7f),
                  {top.x, top.y + cell * 0.36f}, {cell * 0.34f, cell * 0.22f});
    }
    const float thickness = cell * 0.12f;
    const auto& walls = gimmick.BlockLine().Model();
    const auto& lines = _field->Lines();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            const auto centre = _layout->CellCenter({line, row});
            // The model is asked only for a cell's right and bottom walls. Each image is centred
            // on the cell's border, so half of its thickness falls on either side.
            if (auto right = walls.Right(line, row); right != BlockLineType::None)
            {
                const auto sprite = _sprites->Get(BoardSprites::WallVertical);
                const auto color = right == BlockLineType::Breakable ? BreakableWallColor : WallColor;
                pool.Draw(sprite, sprite ? Engine::Color::White() : color, {centre.x + cell * 0.5f, centre.y},
                          {thickness, cell});
            }
            if (auto bottom = walls.Bottom(line, row); bottom != BlockLineType::None)
            {
                const auto sprite = _sprites->Get(BoardSprites::WallHorizontal);
                const auto color = bottom == BlockLineType::Breakable ? BreakableWallColor : WallColor;
                // Board y grows upward, so the bottom border is half a cell below the centre.
                pool.Draw(sprite, sprite ? Engine::Color::White() : color, {centre.x, centre.y - cell * 0.5f},
                          {cell, thickness});
            }
        }
    }
    pool.End();
}

// A chain of fewer than two pieces draws no dots, but End still has to run to hide those of the
// previous frame.
void BoardView::DrawLink()
{
    auto& pool = _layers->link;
    pool.Begin();
    const auto& chain = _field->PieceStack();
    const float cell = _layout->CellSize();
    const float step = cell * 0.18f;
    const Engine::Vector2 dot{cell * 0.14f, cell * 0.14f};
    for (std::size_t i = 1; i < chain.size(); ++i)
    {
        const auto from = _layout->ToBoard(chain[i - 1]->View().Position());
        const auto to = _layout->ToBoard(chain[i]->View().Position());
        const float length = Engine::Vector2::Distance(from, to);
        // With cells of 100 the step is 18, so pieces 100 apart give ceil(5.56) = 6 intervals and
        // 7 dots, about 16.7 apart. The minimum of 1 keeps the division below valid when both
        // pieces stand at the same point.
        const int dots = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int d = 0; d <= dots; ++d)
        {
            const float t = static_cast<float>(d) / static_cast<float>(dots);
            pool.Draw(nullptr, LinkColor, from + (to - from) * t, dot);
        }
    }
    pool.End();
}

} // namespace Tessel
