/*
 * Drains the queue of special effects, one removal pass at a time. Each round works out its
 * targets from the current board, books score and boss damage, and only then hands the pieces to
 * the caller's pass runner. Specials hit on the way join the same queue, which is how chains grow.
 */
#include "puzzle/Effect/FieldEffectPresenter.h"

#include "puzzle/View/FieldPieceView.h"

namespace Tessel
{

void FieldEffectPresenter::AddScore(const std::vector<FieldPiecePtr>& pieces, int score)
{
    for (const auto& piece : pieces)
    {
        piece->View().ShowScore(score);
        _score.AddScore(score);
    }
    // The goals get the new total once, after all the pieces are counted, rather than once per
    // piece.
    _goals.UpdateScore(_score.Score().Value());
}

Engine::Routine FieldEffectPresenter::ActivateEnqueueSpecialPiece(const FieldPiecePtr& bossPiece, int score,
                                                                  PassRunner runPass)
{
    while (auto effect = _special.ActivateSpecialPiece())
    {
        if (_removal.IsCapReached())
        {
            _special.ClearEffect();
            co_return;
        }
        const auto& lines = _view.Lines();
        // Cells are worked out when the effect fires, not when it was queued, because earlier
        // passes may have let pieces fall.
        auto cells = FieldEffectModel::GetCells(*effect, lines, _model.LastRemovePieceType());
        auto stacks = FieldEffectModel::SetPieceStack(cells, lines, bossPiece, effect->Source.lock());
        for (auto cell : stacks.ReachedSpecials)
        {
            _special.EnqueueSpecialPiece(cell);
        }
        AddScore(stacks.Pieces, score);
        // The source counts among the cleared pieces while it is on the board: a rainbow clearing
        // 8 others passes 9 to the boss.
        if (FieldEffectModel::IsRainbowEffect(effect->Type))
        {
            _gimmick.Boss().DamageFromRainbowPiece(static_cast<int>(stacks.Pieces.size()));
        }
        else
        {
            _gimmick.Boss().DamageFromCells(static_cast<int>(stacks.BossCells.size()));
        }
        _goals.UpdateBossDamage(bossPiece);
        // An effect that covers only boss cells has done its damage by now, so it runs no empty
        // removal pass.
        if (stacks.Pieces.empty() && stacks.Breakables.empty())
        {
            continue;
        }
        FieldPass pass{std::move(stacks.Pieces), std::move(stacks.Breakables), false,
                       RemovePieceType::Special};
        co_await runPass(std::move(pass));
    }
}

FieldPass FieldEffectPresenter::PrepareCells(const std::vector<FieldCell>& cells, RemovePieceType type,
                                             const FieldPiecePtr& bossPiece, int score)
{
    auto stacks = FieldEffectModel::SetPieceStack(cells, _view.Lines(), bossPiece);
    for (auto cell : stacks.ReachedSpecials)
    {
        _special.EnqueueSpecialPiece(cell);
    }
    AddScore(stacks.Pieces, score);
    _gimmick.Boss().DamageFromCells(static_cast<int>(stacks.BossCells.size()));
    _goals.UpdateBossDamage(bossPiece);
    return {std::move(stacks.Pieces), std::move(stacks.Breakables), false, type};
}

} // namespace Tessel
