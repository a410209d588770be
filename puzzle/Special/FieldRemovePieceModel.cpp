/*
 * Works out which cells a special piece, skill or item reaches, then sorts such cells by how they
 * react. The three pattern functions map a type to one shape builder and its size. Builders append
 * (line, row) cells to the caller's list without clearing it, so shapes can be combined.
 * SetPieceStack is the later step that looks at what stands on the cells. Nothing here changes the
 * board.
 */
#include "puzzle/Special/FieldRemovePieceModel.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/CellPiece/CellPiecePresenter.h"
#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/TesselInGameUtility.h"

#include "engine/Files/Random.h"

#include <algorithm>

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;

// Steps are (line delta, row delta), so a vertical walk stays in one line and changes the row.
// SetLoopRemove divides its limit by the size of these lists, so adding a direction would shorten
// limited walks.
const std::vector<FieldCell> Vertical{{0, 1}, {0, -1}};
const std::vector<FieldCell> Horizontal{{1, 0}, {-1, 0}};
const std::vector<FieldCell> PlusGradient{{1, 1}, {-1, -1}};
const std::vector<FieldCell> MinusGradient{{1, -1}, {-1, 1}};
// Vertical followed by Horizontal; the order decides the order of the collected cells.
const std::vector<FieldCell> CrossPlus{{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
const std::vector<FieldCell> CrossX{{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

// Filters the random picks so that none is spent on a piece that SetPieceStack would not put among
// the pieces to remove or the obstacles to hit. A missing piece does not qualify.
bool IsRemovableByEffect(const FieldPiecePtr& piece)
{
    if (!piece)
    {
        return false;
    }
    auto type = piece->Type();
    return !U::IsOutOfRemoveEffectPiece(type) && type != FieldPieceType::Cell &&
           type != FieldPieceType::Boss2X2;
}

// Adds the origin, then up to count - 1 different cells whose piece qualifies. The origin is taken
// untested, even if its own piece would not qualify. With too few candidates the result is simply
// shorter: count 5 and two candidates give min(4, 2) = 2 picks, three cells in all.
template <typename Predicate>
void PickRandom(std::vector<FieldCell>& cells, const FieldLines& lines, FieldCell origin, int count,
                Predicate qualifies)
{
    if (!FieldRemovePieceModel::IsInside(lines, origin) || count <= 0)
    {
        return;
    }
    cells.push_back(origin);
    // The origin is kept out of the candidates, or it could be drawn a second time.
    auto candidates = CellsWhere(lines, [&](FieldCell cell, const FieldPiecePtr& piece)
                                 { return cell != origin && qualifies(piece); });
    int picks = std::min(count - 1, static_cast<int>(candidates.size()));
    for (int i = 0; i < picks; ++i)
    {
        // Partial shuffle: the draw starts at index i, and the swap moves the chosen cell into the
        // finished front part, so later draws cannot repeat it.
        int chosen = Engine::Random::Range(i, static_cast<int>(candidates.size()));
        std::swap(candidates[i], candidates[chosen]);
        cells.push_back(candidates[i]);
    }
}
} // namespace

bool FieldRemovePieceModel::IsInside(const FieldLines& lines, FieldCell cell)
{
    // Lines may differ in height, so the row is checked against its own line. The line range must
    // be tested first, because lines[line] is read last.
    auto [line, row] = cell;
    return line >= 0 && row >= 0 && line < static_cast<int>(lines.size()) && row < lines[line]->Count();
}

void FieldRemovePieceModel::SetLoopRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                          FieldCell origin, const std::vector<FieldCell>& directions,
                                          int limit)
{
    if (IsInside(lines, origin))
    {
        cells.push_back(origin);
    }
    // The origin uses up one piece of the limit and the rest is shared evenly, rounding down.
    // Limit 5 gives (5 - 1) / 2 = 2 steps along two directions but (5 - 1) / 4 = 1 step along
    // four. Without a limit, lines plus the tallest row count is more than enough to reach the
    // edge from a cell on the board. A positive limit needs a non-empty direction list.
    int maxSteps = limit > 0 ? (limit - 1) / static_cast<int>(directions.size())
                             : static_cast<int>(lines.size()) + MaxRowCount(lines);
    for (int step = 1; step <= maxSteps; ++step)
    {
        for (auto [dl, dr] : directions)
        {
            // Offsets are measured from the origin: from (3, 2), direction (1, -1) at step 2 gives
            // (5, 0).
            FieldCell cell{origin.first + dl * step, origin.second + dr * step};
            // A cell outside is skipped without ending the walk, so a horizontal walk passes over
            // a short line and goes on in taller lines behind it.
            if (IsInside(lines, cell))
            {
                cells.push_back(cell);
            }
        }
    }
}

void FieldRemovePieceModel::SetVerticalRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                              FieldCell origin, int limit)
{
    SetLoopRemove(cells, lines, origin, Vertical, limit);
}

void FieldRemovePieceModel::SetHorizontalRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                                FieldCell origin, int limit)
{
    SetLoopRemove(cells, lines, origin, Horizontal, limit);
}

void FieldRemovePieceModel::SetPlusGradientRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                                  FieldCell origin, int limit)
{
    SetLoopRemove(cells, lines, origin, PlusGradient, limit);
}

void FieldRemovePieceModel::SetMinusGradientRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                                   FieldCell origin, int limit)
{
    SetLoopRemove(cells, lines, origin, MinusGradient, limit);
}

void FieldRemovePieceModel::SetCrossPlusRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                               FieldCell origin, int limit)
{
    SetLoopRemove(cells, lines, origin, CrossPlus, limit);
}

void FieldRemovePieceModel::SetCrossXRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                            FieldCell origin, int limit)
{
    SetLoopRemove(cells, lines, origin, CrossX, limit);
}

void FieldRemovePieceModel::SetSquareRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                            FieldCell origin, int length)
{
    // Integer halving centres odd sides on the origin; an even side reaches one cell further
    // towards lower lines and rows. A square over the edge is clipped, not shifted: side 3 at (0,
    // 0) spans -1 to 1 and keeps four cells at most.
    int firstLine = origin.first - length / 2;
    int firstRow = origin.second - length / 2;
    for (int line = firstLine; line < firstLine + length; ++line)
    {
        for (int row = firstRow; row < firstRow + length; ++row)
        {
            if (IsInside(lines, {line, row}))
            {
                cells.emplace_back(line, row);
            }
        }
    }
}

void FieldRemovePieceModel::SetSpecificFieldPieceRemove(std::vector<FieldCell>& cells,
                                                        const FieldLines& lines, FieldPieceType type)
{
    // A rainbow may be given None as the last removed kind; this guard keeps None from being
    // matched as a kind of its own.
    if (type == FieldPieceType::None)
    {
        return;
    }
    auto matching =
        CellsWhere(lines, [type](FieldCell, const FieldPiecePtr& piece) { return piece->Type() == type; });
    cells.insert(cells.end(), matching.begin(), matching.end());
}

// Takes cells without looking at their type, so obstacles and boss parts are included;
// SetPieceStack tells them apart.
void FieldRemovePieceModel::SetAllFieldPieceRemove(std::vector<FieldCell>& cells, const FieldLines& lines)
{
    ForEachPiece(lines, [&cells](FieldCell cell, const FieldPiecePtr&) { cells.push_back(cell); });
}

void FieldRemovePieceModel::SetRandomFieldPieceRemove(std::vector<FieldCell>& cells, const FieldLines& lines,
                                                      FieldCell origin, int count)
{
    PickRandom(cells, lines, origin, count, IsRemovableByEffect);
}

void FieldRemovePieceModel::SetRandomSpecificFieldPieceRemove(std::vector<FieldCell>& cells,
                                                              const FieldLines& lines, FieldCell origin,
                                                              int count)
{
    // The origin must hold a piece, since its type is the one to match. An empty origin therefore
    // yields no cells, whereas SetRandomFieldPieceRemove would still take it.
    auto target = PieceAt(lines, origin.first, origin.second);
    if (!target)
    {
        return;
    }
    auto type = target->Type();
    PickRandom(cells, lines, origin, count,
               [type](const FieldPiecePtr& piece) { return piece && piece->Type() == type; });
}

std::vector<FieldCell> FieldRemovePieceModel::GetSpecialRemovePiecePattern(SpecialPieceType type,
                                                                           const FieldLines& lines,
                                                                           FieldCell origin,
                                                                           FieldPieceType lastRemovePieceType)
{
    std::vector<FieldCell> cells;
    switch (type)
    {
    // Limit 0 lets line and cross effects run to the edges. Line45 is the diagonal on which line
    // and row grow together, and on Line135 one grows as the other falls.
    case SpecialPieceType::Line0:
        SetVerticalRemove(cells, lines, origin, 0);
        break;
    case SpecialPieceType::Line45:
        SetPlusGradientRemove(cells, lines, origin, 0);
        break;
    case SpecialPieceType::Line90:
        SetHorizontalRemove(cells, lines, origin, 0);
        break;
    case SpecialPieceType::Line135:
        SetMinusGradientRemove(cells, lines, origin, 0);
        break;
    case SpecialPieceType::Cross0:
        SetCrossPlusRemove(cells, lines, origin, 0);
        break;
    case SpecialPieceType::Cross45:
        SetCrossXRemove(cells, lines, origin, 0);
        break;
    case SpecialPieceType::Bomb3x3:
        SetSquareRemove(cells, lines, origin, 3);
        break;
    case SpecialPieceType::Bomb5x5:
        SetSquareRemove(cells, lines, origin, 5);
        break;
    // Only the rainbow cases read lastRemovePieceType; the origin plays no part in which cells
    // they take.
    case SpecialPieceType::Rainbow:
    case SpecialPieceType::RainbowBomb:
        SetSpecificFieldPieceRemove(cells, lines, lastRemovePieceType);
        break;
    case SpecialPieceType::RainbowRainbow:
        SetAllFieldPieceRemove(cells, lines);
        break;
    case SpecialPieceType::None:
        break;
    }
    return cells;
}

std::vector<FieldCell>
FieldRemovePieceModel::GetSkillRemovePiecePattern(SkillType type, const FieldLines& lines, FieldCell origin)
{
    std::vector<FieldCell> cells;
    // The number in a skill's name is handed on as limit, side or pick count. CrossPlus9, for
    // example, walks (9 - 1) / 4 = 2 steps in four directions, which with the origin makes nine
    // cells, fewer near an edge.
    switch (type)
    {
    case SkillType::Vertical3:
        SetVerticalRemove(cells, lines, origin, 3);
        break;
    case SkillType::Vertical5:
        SetVerticalRemove(cells, lines, origin, 5);
        break;
    case SkillType::VerticalAll:
        SetVerticalRemove(cells, lines, origin, 0);
        break;
    case SkillType::Horizontal3:
        SetHorizontalRemove(cells, lines, origin, 3);
        break;
    case SkillType::Horizontal5:
        SetHorizontalRemove(cells, lines, origin, 5);
        break;
    case SkillType::HorizontalAll:
        SetHorizontalRemove(cells, lines, origin, 0);
        break;
    case SkillType::CrossPlus5:
        SetCrossPlusRemove(cells, lines, origin, 5);
        break;
    case SkillType::CrossPlus9:
        SetCrossPlusRemove(cells, lines, origin, 9);
        break;
    case SkillType::CrossPlusAll:
        SetCrossPlusRemove(cells, lines, origin, 0);
        break;
    case SkillType::CrossX5:
        SetCrossXRemove(cells, lines, origin, 5);
        break;
    case SkillType::CrossX9:
        SetCrossXRemove(cells, lines, origin, 9);
        break;
    case SkillType::CrossXAll:
        SetCrossXRemove(cells, lines, origin, 0);
        break;
    case SkillType::RemovePiece3:
        SetRandomSpecificFieldPieceRemove(cells, lines, origin, 3);
        break;
    case SkillType::RemovePiece5:
        SetRandomSpecificFieldPieceRemove(cells, lines, origin, 5);
        break;
    case SkillType::RemovePiece8:
        SetRandomSpecificFieldPieceRemove(cells, lines, origin, 8);
        break;
    case SkillType::RandomPiece3:
        SetRandomFieldPieceRemove(cells, lines, origin, 3);
        break;
    case SkillType::RandomPiece5:
        SetRandomFieldPieceRemove(cells, lines, origin, 5);
        break;
    case SkillType::RandomPiece8:
        SetRandomFieldPieceRemove(cells, lines, origin, 8);
        break;
    case SkillType::RangePiece3x3:
        SetSquareRemove(cells, lines, origin, 3);
        break;
    // Types that remove nothing, such as the generating skills, give an empty list.
    default:
        break;
    }
    return cells;
}

std::vector<FieldCell> FieldRemovePieceModel::GetItemRemovePiecePattern(ItemSkillType type,
                                                                        const FieldLines& lines,
                                                                        FieldCell origin)
{
    std::vector<FieldCell> cells;
    switch (type)
    {
    case ItemSkillType::Boost:
        if (IsInside(lines, origin))
        {
            cells.push_back(origin);
        }
        break;
    case ItemSkillType::VerticalAll:
        SetVerticalRemove(cells, lines, origin, 0);
        break;
    case ItemSkillType::HorizontalAll:
        SetHorizontalRemove(cells, lines, origin, 0);
        break;
    case ItemSkillType::Smartphone:
        // The pressed piece sets the type to clear and is itself among the matches. An empty cell
        // clears nothing.
        if (auto target = PieceAt(lines, origin.first, origin.second))
        {
            SetSpecificFieldPieceRemove(cells, lines, target->Type());
        }
        break;
    case ItemSkillType::None:
        break;
    }
    return cells;
}

// The order of the tests matters: boss parts are settled first, then pieces that effects leave
// alone, and only the rest is split into breakable and removable. All three stacks are appended
// to, not reset.
void FieldRemovePieceModel::SetPieceStack(std::vector<FieldPiecePtr>& pieceStack,
                                          std::vector<FieldPiecePtr>& breakableStack,
                                          const FieldPiecePtr& bossPiece, std::vector<FieldCell>& bossStack,
                                          const std::vector<FieldCell>& removePieceTuples,
                                          const FieldLines& lines)
{
    for (auto cell : removePieceTuples)
    {
        auto piece = PieceAt(lines, cell.first, cell.second);
        if (!piece)
        {
            continue;
        }
        auto type = piece->Type();
        if (type == FieldPieceType::Cell)
        {
            auto placeholder = std::dynamic_pointer_cast<CellPiecePresenter>(piece);
            // A Cell piece stands in for a larger piece and counts only when that owner is the
            // given boss. Without a boss, bossStack gains nothing.
            if (bossPiece && placeholder && placeholder->Owner() == bossPiece)
            {
                bossStack.push_back(cell);
            }
            continue;
        }
        if (U::IsBossPiece(type))
        {
            if (piece == bossPiece)
            {
                bossStack.push_back(cell);
            }
            continue;
        }
        if (U::IsOutOfRemoveEffectPiece(type))
        {
            continue;
        }
        auto& stack = U::IsBreakablePiece(type) ? breakableStack : pieceStack;
        // A piece reached through several cells is listed once, so it is not removed or hit twice
        // in one pass. Boss cells are not merged this way: a pattern covering two cells of the
        // boss adds two entries.
        if (std::find(stack.begin(), stack.end(), piece) == stack.end())
        {
            stack.push_back(piece);
        }
    }
}

} // namespace Tessel
