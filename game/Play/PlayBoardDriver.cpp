/*
 * Plays the board by pointer input, a little further on each call. Drag is a small state machine:
 * _phase, _cells and _point carry an unfinished drag from one frame to the next. PlayStage runs on
 * the same state, starting one Drag per move and feeding it until it is done. Reset has to come
 * before each new step, because a finished drag stays in Done and would report success at once.
 */
#include "game/Play/PlayBoardDriver.h"

#include "game/InGame/BoardView.h"

#include "engine/Scenes/FindObjects.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tessel
{

namespace
{
// The points a finger passes through: every cell's centre with the midpoint before it.
std::vector<Engine::Vector2> PathOf(const BoardView& board, const std::vector<FieldCell>& cells)
{
    std::vector<Engine::Vector2> points;
    for (const auto& cell : cells)
    {
        const auto centre = board.CellScreenPosition(cell);
        if (!points.empty())
        {
            // The last point is still the previous cell's centre here. Three cells thus give five
            // points: centre, midpoint, centre, midpoint, centre.
            points.push_back((points.back() + centre) * 0.5f);
        }
        points.push_back(centre);
    }
    return points;
}

// A move that failed ended the stage in no known state: the step ends with its cause.
void ThrowIfMoveFailed(const FieldPresenter& field)
{
    if (auto error = field.MoveError())
    {
        try
        {
            // The cause can only be read by throwing it again; it is then wrapped as the
            // std::runtime_error the driver promises.
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            throw std::runtime_error(fmt::format("the move failed: {}", e.what()));
        }
        catch (...)
        {
            throw std::runtime_error("the move failed");
        }
    }
}
} // namespace

// _held is deliberately not cleared: it tells the next step's drag that the finger is still down.
void PlayBoardDriver::Reset()
{
    _phase = Phase::WaitingForIdle;
    _cells.clear();
    _point = 0;
    _moves = 0;
}

bool PlayBoardDriver::Drag(const std::vector<FieldCell>& cells, PlayStep::DragEnd end)
{
    auto board = Engine::FindFirstObjectByType<BoardView>();
    if (!board)
    {
        return false;
    }
    auto& field = board->Field();
    ThrowIfMoveFailed(field);
    switch (_phase)
    {
    case Phase::WaitingForIdle:
        if (field.Result() != StageResult::Playing)
        {
            throw std::runtime_error("the stage is over; there is nothing to drag");
        }
        // With the finger held the wait is skipped, as the drag in progress has to be continued
        // first.
        if (!_held && !field.IsIdle())
        {
            return false;
        }
        // Checked before anything is pressed, so a bad cell ends the step without leaving a
        // pointer down.
        for (const auto& [line, row] : cells)
        {
            const auto& lines = field.Lines();
            if (line >= static_cast<int>(lines.size()) || row >= lines[line]->Count())
            {
                throw std::runtime_error(fmt::format("the cell ({},{}) is not on the board", line, row));
            }
        }
        _cells = cells;
        _point = 0;
        _end = end;
        // No cells means that the bot chooses. With a held finger it means no further cells: the
        // path is then the held cell alone, where the finger is let go or held on.
        if (_cells.empty() && !_held)
        {
            _cells = _bot.ChooseChain(field);
            if (_cells.empty())
            {
                throw std::runtime_error("the board offers no chain to play");
            }
        }
        if (_held)
        {
            // Goes on from where the finger is held.
            _cells.insert(_cells.begin(), *_held);
            _held.reset();
            // Point 0 is the held cell, which is already pressed; starting there would press a
            // second time.
            _point = 1;
        }
        _phase = Phase::Dragging;
        [[fallthrough]];
    case Phase::Dragging:
    {
        // Worked out anew each frame from the board's current screen positions.
        const auto points = PathOf(*board, _cells);
        if (_point == 0)
        {
            _input.PointerDown(points.front());
        }
        else if (_point < points.size())
        {
            _input.PointerMove(points[_point]);
        }
        // The last move and the release fall in the same call, so a drag over three cells takes
        // five calls before settling.
        if (++_point >= points.size())
        {
            if (_end == PlayStep::DragEnd::Hold)
            {
                _held = _cells.back();
                _phase = Phase::Done;
                return true;
            }
            _input.PointerUp(points.back());
            _phase = _end == PlayStep::DragEnd::Release ? Phase::Done : Phase::Settling;
            return _phase == Phase::Done;
        }
        return false;
    }
    case Phase::Settling:
        // The end of the stage also counts as settled, even if the board is not idle.
        if (!field.IsIdle() && field.Result() == StageResult::Playing)
        {
            return false;
        }
        _phase = Phase::Done;
        [[fallthrough]];
    case Phase::Done:
        return true;
    }
    return true;
}

bool PlayBoardDriver::PlayStage(int maxMoves, int stopAfter)
{
    auto board = Engine::FindFirstObjectByType<BoardView>();
    if (!board)
    {
        return false;
    }
    auto& field = board->Field();
    ThrowIfMoveFailed(field);
    if (_phase == Phase::WaitingForIdle || _phase == Phase::Done)
    {
        if (field.Result() != StageResult::Playing)
        {
            return true;
        }
        if (!field.IsIdle())
        {
            return false;
        }
        // Tested before maxMoves, so with both at 5 the step succeeds after five moves and does
        // not throw.
        if (stopAfter > 0 && _moves >= stopAfter)
        {
            return true;
        }
        if (_moves >= maxMoves)
        {
            throw std::runtime_error(fmt::format("the stage did not end within {} moves", maxMoves));
        }
        auto chain = _bot.ChooseChain(field);
        if (chain.empty())
        {
            throw std::runtime_error("the board offers no chain to play");
        }
        ++_moves;
        _phase = Phase::WaitingForIdle;
        Drag(chain);
        return false;
    }
    // In the Dragging and Settling phases Drag goes on with its stored cells and does not read
    // this argument. Setting Done lets the next call judge the result and choose another chain.
    if (Drag(_cells))
    {
        _phase = Phase::Done;
    }
    return false;
}

} // namespace Tessel
