/*
 * Carries a pass from its list of pieces to a settled board. RemovePieces asks the model for leave
 * to run, takes the pieces and then the hit obstacles off their lines, and waits for their flights
 * before it removes filled garages, creates the special and lets the board fall. RemoveFromBoard
 * is the shared way out for pieces, obstacles and garages; it reports garages that became full
 * through filledGarages rather than removing them on the spot. StartMove must come before a move's
 * first pass, as the count and the goal pieces build up over the move.
 */
#include "puzzle/Removal/FieldRemovalPresenter.h"

#include "puzzle/Gimmick/Garage/FieldGimmickGaragePresenter.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/Piece/IBreakablePiecePresenter.h"
#include "puzzle/Piece/ILargePiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/FieldPieceView.h"

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;
using Garages = std::vector<std::shared_ptr<GaragePiecePresenter>>;
} // namespace

void FieldRemovalPresenter::StartMove()
{
    _model.StartMove();
    _totalMissionPieceStack.clear();
}

void FieldRemovalPresenter::RemoveFromBoard(const FieldPiecePtr& piece, FieldCell cell, RemovePieceType type,
                                            CompletionGroup& flights, FieldGarageSelection* garages,
                                            Garages& filledGarages)
{
    auto& line = *Lines()[cell.first];
    auto large = U::IsLargePiece(piece->Type()) ? GetPieceFacet<ILargePiecePresenter>(piece) : nullptr;
    if (large)
    {
        // The placeholders go with the large piece, or they would stay behind in cells it no
        // longer covers. Each is looked up by pointer because it can stand in a neighbouring line.
        for (const auto& placeholder : large->CellPieces())
        {
            if (auto at = FindPiece(Lines(), placeholder.get()))
            {
                Lines()[at->first]->DestroyPiece(placeholder);
            }
        }
    }
    _gimmick.RemovePiece(cell);

    // The garage holding the piece's kind counts it down, wherever the piece flies.
    auto garage = garages && U::IsNormalPiece(piece->Type()) ? garages->For(piece->Type()) : nullptr;
    if (garage)
    {
        FieldGimmickGaragePresenter::UpdateCount(*garage);
        if (garage->IsFilled())
        {
            filledGarages.push_back(garage);
        }
    }

    auto condition = _goals.GetPieceClearConditionsType(*piece);
    // The lambdas below hold the piece by shared pointer, which keeps it alive after its line lets
    // go of it.
    std::function<void()> fly;
    // Taken before the line starts the removal, so the pass waits for the whole way out and not
    // just for a flight already begun.
    auto done = flights.Add();
    if (condition != ClearConditionsType::None)
    {
        fly = [this, piece, condition, done] { _goals.MoveClearConditionsPos(piece, condition, done); };
    }
    else if (type == RemovePieceType::Link && garage)
    {
        auto target = garage->View().TargetPosition();
        fly = [piece, target, done] { piece->View().FlyTo(target, done); };
    }
    else
    {
        fly = [piece, done] { piece->View().FlyTo(ScorePosition, done); };
    }
    line.RemovePiece(piece, type, std::move(fly));
}

void FieldRemovalPresenter::HitBreakable(const FieldPiecePtr& piece, RemovePieceType type,
                                         CompletionGroup& flights, std::vector<FieldCell>& removedCells,
                                         Garages& filledGarages)
{
    auto breakable = GetPieceFacet<IBreakablePiecePresenter>(piece);
    auto cell = FindPiece(Lines(), piece.get());
    // An obstacle that has left the board or cannot break now is passed over without adding a
    // flight.
    if (!breakable || !cell || !breakable->CanBreak())
    {
        return;
    }
    breakable->Break(flights.Add());
    // An obstacle still unbroken after the hit stays in its cell and adds nothing to removedCells.
    if (breakable->IsBroken())
    {
        RemoveFromBoard(piece, *cell, type, flights, nullptr, filledGarages);
        removedCells.push_back(*cell);
    }
}

Engine::Routine FieldRemovalPresenter::RemovePieces(FieldPass pass)
{
    if (!_model.BeginPass())
    {
        co_return;
    }
    // The pass is taken by value, so this reference stays valid across the co_awaits below.
    auto& stack = pass.Pieces;
    if (pass.Type == RemovePieceType::Link)
    {
        // Only the chain decides the kind a rainbow clears; effect and rescue passes keep it.
        _fieldModel.SetLastRemovePieceType(FieldRemovalModel::ChainKind(stack));
        // Needs the chain still on the board, as it reads the cells and their neighbours.
        FieldRemovalModel::CheckAroundPieces(stack, Lines(), _gimmick.BlockLine().Model(), pass.Breakables);
    }

    auto balloon = SpecialPieceType::None;
    FieldCell balloonCell{};
    if (pass.IsGenerateSpecialPiece && !stack.empty())
    {
        balloon = stack.back()->SpecialBalloonType();
        // Read now, while the last piece still stands in its cell; the special is created only
        // after the flights.
        auto [row, line] = stack.back()->GetIndex();
        balloonCell = {line, row};
        stack.back()->HideSpecialBalloon();
    }

    FieldGarageSelection garages(Lines());
    CompletionGroup flights;
    std::vector<FieldCell> removedCells;
    Garages filledGarages;
    for (const auto& piece : stack)
    {
        auto cell = FindPiece(Lines(), piece.get());
        if (!cell)
        {
            continue;
        }
        auto taken = piece->Type() == FieldPieceType::Garage
                         ? std::dynamic_pointer_cast<GaragePiecePresenter>(piece)
                         : nullptr;
        if (taken)
        {
            // A garage in a chain or an effect takes itself in as one piece of its kind.
            FieldGimmickGaragePresenter::UpdateCount(*taken);
            // Not full yet: the garage stays, so its cell is left out of the removed ones.
            if (!taken->IsFilled())
            {
                taken->Play(FieldPieceAnim::Damage, flights.Add());
                continue;
            }
        }
        RemoveFromBoard(piece, *cell, pass.Type, flights, &garages, filledGarages);
        removedCells.push_back(*cell);
    }
    for (const auto& piece : pass.Breakables)
    {
        HitBreakable(piece, pass.Type, flights, removedCells, filledGarages);
    }
    _gimmick.BlockLine().ActivateBreakable(removedCells);
    co_await flights.Wait();

    CompletionGroup garageFlights;
    for (const auto& filled : filledGarages)
    {
        // A garage can be filled by a counted piece and then also leave as part of the stack, so
        // it may be gone by now.
        if (auto cell = FindPiece(Lines(), filled.get()))
        {
            Garages none;
            RemoveFromBoard(filled, *cell, pass.Type, garageFlights, nullptr, none);
        }
    }
    co_await garageFlights.Wait();
    for (const auto& piece : pass.Breakables)
    {
        // The flag is cleared on obstacles that survived the hit as well as on broken ones.
        if (auto breakable = GetPieceFacet<IBreakablePiecePresenter>(piece))
        {
            breakable->SetTemporaryBreak(false);
        }
    }
    _totalMissionPieceStack.insert(_totalMissionPieceStack.end(), stack.begin(), stack.end());

    if (balloon != SpecialPieceType::None)
    {
        CompletionGroup created;
        _special.AddSpecialPiece(balloon, balloonCell, created.Add());
        co_await created.Wait();
    }
    co_await _view.FallPieces();
}

} // namespace Tessel
