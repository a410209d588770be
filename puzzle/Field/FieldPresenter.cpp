/*
 * Runs the turn loop of a stage. Touches grow or shrink a chain in _pieceStack; the release starts
 * a coroutine that scores and removes the chain, fires the effects it set off and ends the move
 * with a win, a loss or a fresh suggestion. The model's touch-down, processing and finished flags
 * decide which touches get through, and the input handlers change the stack only while processing
 * is off. SetData comes before any play, since it builds the board the rest works on.
 */
#include "puzzle/Field/FieldPresenter.h"

#include "puzzle/BoostItem/FieldBoostItemPresenter.h"
#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/InGameParameter.h"
#include "puzzle/Link/FieldLinkRule.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/FieldPieceView.h"

#include "engine/Log/Log.h"

#include <algorithm>

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;
} // namespace

// The callbacks are installed before SetData builds a board, so pieces made by the factory get
// their pointer handlers and lines asking for a new piece reach AddPieceToLine.
FieldPresenter::FieldPresenter(StageTextLoader loader, std::shared_ptr<const IInGameMasterData> masterData,
                               Settings settings)
    : _settings(std::move(settings)), _model(std::move(loader), std::move(masterData)),
      _factory(_timeline, _settings.Lengths), _view(_factory),
      _removal(_model, _view, _gimmick, _special, _goals), _rescue(_view, _removal),
      _effect(_model, _view, _special, _gimmick, _goals, _score, _removal.Model()),
      _removePieceThreshold(FieldLinkRule::DefaultRemovePieceThreshold),
      _pieceDistanceThreshold(FieldLinkRule::DefaultPieceDistanceThreshold)
{
    _model.Init();
    _factory.SetPieceCreated([this](const FieldPiecePtr& piece) { SubscribePointer(piece); });
    _view.SetAddPieceRequest([this](FieldLinePresenter& line, std::function<void()> onCompleted)
                             { AddPieceToLine(line, std::move(onCompleted)); });
    _scoreSubscription = _link.View().OnAddScoreSubject().Subscribe(
        [this](int score)
        {
            _score.AddScore(score);
            _goals.UpdateScore(_score.Score().Value());
        });
}

// The score handler and the running move both use this object, so they are ended before the
// members go away; the suggestion search is waited for last.
FieldPresenter::~FieldPresenter()
{
    _scoreSubscription.Dispose();
    _moveRoutine.Stop();
    _suggest.UnregisterSuggest();
    _suggest.WaitForSearch();
}

// The order matters: the model must hold the stage before missions and moves are read from it, and
// the lines must exist before boost items are placed on them.
void FieldPresenter::SetData(InGameData data)
{
    _model.SetData(std::move(data));
    for (auto item : _model.Data().BoostItemTypeList())
    {
        _model.AddFirstBoostItemType(item);
    }
    _goals.Model().SetMissions(_model.MissionDic());
    _ui.SetMovesCount(_model.Moves());
    _result = StageResult::Playing;
    SetFieldPieces();
    FieldBoostItemPresenter::SetBoostItems(_model.FirstBoostItemTypeList(), Lines(), _ui);

    const auto& missions = _model.MissionDic();
    auto boss = std::find_if(missions.begin(), missions.end(),
                             [](const auto& goal) { return goal.first == ClearConditionsType::Boss; });
    // A boss goal with a count of 0 keeps the ordinary track.
    _stageMusic = boss != missions.end() && boss->second >= 1 ? "PuzzleBoss" : "InGame";

    CompletionGroup group;
    _shuffle.SetPiecesShuffle(group);
    // The shuffle may have moved pieces, so their stored indices are refreshed before touches and
    // suggestions use them.
    SetPiecesIndex();
    RestartSuggest();
}

// Wires the other presenters to the new board. Block lines come first because the lines are built
// with them, and the boss is looked up only once the pieces stand.
void FieldPresenter::SetFieldPieces()
{
    _gimmick.SetBlockLines(_model.BlockLineRights(), _model.BlockLineBottoms());
    _view.SetLines(_model.FieldPieces(), _model.Gimmicks(), _model.GimmickCounts(), _model.CreateLineList(),
                   _model.CreatePieceTypeList(), &_gimmick.BlockLine());
    SetPiecesIndex();
    _gimmick.SetGimmicks(_model.Gimmicks(), _model.GimmickCounts(), &_goals.Model());
    // Dropped before the search, so a stage without a boss does not keep the last one; the cast
    // below then passes on null.
    _bossPiece.reset();
    ForEachPiece(Lines(),
                 [this](FieldCell, const FieldPiecePtr& piece)
                 {
                     if (U::IsBossPiece(piece->Type()))
                     {
                         _bossPiece = piece;
                     }
                     return !_bossPiece;
                 });
    _gimmick.Boss().SetBoss(std::dynamic_pointer_cast<BossPiecePresenter>(_bossPiece), Lines(),
                            _model.Gimmicks(), _model.GimmickCounts());
    _beltConveyor.SetBeltConveyors(_model.BeltConveyors(), Lines());
    _special.SetLines(&_view.Lines());
    _suggest.SetPieceDistanceThreshold(_pieceDistanceThreshold);
    _suggest.SetBlockLines(&_gimmick.BlockLine().Model());
    _shuffle.SetPiece(&_view.Lines());
    _shuffle.SetBlockLinePresenter(&_gimmick.BlockLine());
    _shuffle.SetPieceDistanceThreshold(_pieceDistanceThreshold);
    _shuffle.SetDurationTime(_settings.Lengths.Shuffle);
    for (const auto& line : Lines())
    {
        line->SetBottomArrow();
    }
}

// Pieces store (row, line), the reverse of FieldCell. The piece at cell (2, 5) gets SetIndex(5,
// 2), and CellOf turns that back into (2, 5).
void FieldPresenter::SetPiecesIndex()
{
    ForEachPiece(Lines(),
                 [](FieldCell cell, const FieldPiecePtr& piece)
                 {
                     piece->SetIndex(cell.second, cell.first);
                     piece->SetCachePosition();
                 });
}

// Reads the index stored in the piece instead of searching the lines, so it is only as current as
// the last index update.
FieldCell FieldPresenter::CellOf(const FieldPiecePtr& piece) const
{
    auto [row, line] = piece->GetIndex();
    return {line, row};
}

// Chooses what drops into a line. A cat comes only while the goal still needs more cats than are
// standing and the board limit is not reached: with 3 to rescue and a limit of 2, one cat on the
// board lets another in, two do not.
void FieldPresenter::AddPieceToLine(FieldLinePresenter& line, std::function<void()> onCompleted)
{
    auto type = FieldPieceType::Random;
    const auto& missions = _goals.Model();
    if (missions.HasCondition(ClearConditionsType::Cat))
    {
        int cats = 0;
        ForEachPiece(Lines(), [&cats](FieldCell, const FieldPiecePtr& piece)
                     { cats += piece->Type() == FieldPieceType::Cat; });
        if (missions.Remaining(ClearConditionsType::Cat) > cats && cats < _model.CatMaxCount())
        {
            type = FieldPieceType::Cat;
        }
    }
    line.AddTopPiece(type, std::move(onCompleted));
}

// The piece list is rebuilt from the board each time, as pieces removed since the last search must
// not be suggested.
void FieldPresenter::RestartSuggest()
{
    if (!_settings.IsSuggestEnabled || _model.IsFinished())
    {
        return;
    }
    _suggest.ResetPieces();
    ForEachPiece(Lines(), [this](FieldCell, const FieldPiecePtr& piece) { _suggest.AddPiece(piece); });
    _suggest.RegisterSuggest();
}

// Types other than Skill and Item use the special base. The cast drops the fraction: a power of
// 125 with a base of 0.5 gives 62.
int FieldPresenter::GetRemoveScore(RemovePieceType type) const
{
    std::string_view key = type == RemovePieceType::Skill  ? InGameParameter::SkillScoreBase
                           : type == RemovePieceType::Item ? InGameParameter::HelperItemScoreBase
                                                           : InGameParameter::SpecialScoreBase;
    const auto& data = _model.Data();
    return static_cast<int>(static_cast<double>(data.GetTotalPower()) *
                            static_cast<double>(data.Parameter(key)));
}

void FieldPresenter::SubscribePointer(const FieldPiecePtr& piece)
{
    // The subscriptions live as long as the piece's streams, that is as long as the piece.
    using Handler = void (FieldPresenter::*)(const FieldPiecePtr&, Vector2);
    // The handlers hold only a weak reference to the presenter's target, so an event from a piece
    // that outlives it does nothing.
    auto routeTo = [target = std::weak_ptr<FieldPresenter*>(_pointerTarget)](Handler handler)
    {
        return [target, handler](const FieldPiecePointerEvent& event)
        {
            if (auto presenter = target.lock())
            {
                ((*presenter)->*handler)(event.Piece, event.Position);
            }
        };
    };
    piece->OnPointerDownSubject().Subscribe(routeTo(&FieldPresenter::OnPiecePointerDown));
    piece->OnPointerEnterSubject().Subscribe(routeTo(&FieldPresenter::OnPiecePointerEnter));
    piece->OnPointerUpSubject().Subscribe(routeTo(&FieldPresenter::OnPiecePointerUp));
}

// The selection modes are tested before the processing flag, so a touch made while choosing a
// target goes to the skill or item stream and does not start a chain.
void FieldPresenter::OnPiecePointerDown(const FieldPiecePtr& piece, Vector2 position)
{
    if (_model.IsFinished())
    {
        return;
    }
    if (_model.IsSkillSelect())
    {
        _onSkillSelectPiece.OnNext(piece);
        return;
    }
    if (_model.IsItemSelect())
    {
        _onItemSelectPiece.OnNext(piece);
        return;
    }
    if (_model.IsProcessing() || !FieldLinkRule::CanStartLink(*piece))
    {
        return;
    }
    _suggest.UnregisterSuggest();
    _pieceStack = {piece};
    _model.SetIsTouchDown(true);
    piece->Play(FieldPieceAnim::Select, {});
    piece->ShowLight();
    // Only a chain begun on a normal piece marks the pieces that cannot join it; the release
    // undoes this with FadeOutPiece.
    if (!U::IsSpecialPiece(piece->Type()))
    {
        auto kind = GetLinkPieceType(*piece);
        ForEachPiece(Lines(),
                     [kind](FieldCell, const FieldPiecePtr& other)
                     {
                         if (!FieldLinkRule::CanJoinChainOf(kind, *other))
                         {
                             other->FadeInPiece();
                         }
                     });
    }
    _link.View().StartDragLine(position);
    // The guide gets one preview for each special in the chain, which lets a backtrack take off
    // exactly one.
    if (U::IsSpecialPiece(piece->Type()))
    {
        _guide.Push(U::GetSingleSpecialPieceType(piece->Type()), CellOf(piece));
    }
}

void FieldPresenter::OnPiecePointerEnter(const FieldPiecePtr& piece, Vector2)
{
    // With touch-down set and processing off, the stack holds at least the piece the chain began
    // with, so the back() calls below have something to return.
    if (!_model.IsTouchDown() || _model.IsSkillSelect() || _model.IsItemSelect() || _model.IsFinished() ||
        _model.IsProcessing())
    {
        return;
    }
    auto step = FieldLinkRule::GetLinkStep(_pieceStack, piece, _pieceDistanceThreshold, _gimmick.BlockLine());
    // Moving back takes the last piece off the chain and undoes what adding it did. Another piece
    // must remain below it, because the drag line restarts from the new end.
    if (step == LinkStep::Backtrack)
    {
        auto top = _pieceStack.back();
        top->HideSpecialBalloon();
        _link.View().RemoveLastSegment();
        _pieceStack.pop_back();
        top->Play(FieldPieceAnim::Idle, {});
        top->HideLight();
        _link.View().StartDragLine(_pieceStack.back()->Position());
        if (U::IsSpecialPiece(top->Type()))
        {
            _guide.Pop();
        }
        return;
    }
    if (step != LinkStep::Add)
    {
        return;
    }
    // Taken before the push, while it is still the previous end: the segment, the balloon
    // direction and the combined preview are built from it.
    auto top = _pieceStack.back();
    _link.View().AddSegment(top, piece);
    _pieceStack.push_back(piece);
    piece->Play(FieldPieceAnim::Select, {});
    piece->ShowLight();
    int length = static_cast<int>(_pieceStack.size());
    const auto& table = _model.SpecialLinks();
    // The length must equal a row's Count. With rows for 5 and 7, the fifth and seventh pieces get
    // a balloon and the sixth does not.
    bool listed =
        std::any_of(table.begin(), table.end(), [length](const auto& row) { return row.Count == length; });
    if (listed)
    {
        auto direction = (piece->Position() - top->Position()).Normalized();
        auto type = U::GetSpecialBalloonLinkCountType(length, table);
        piece->ShowSpecialBalloon(U::GetSpecialPieceType(type, direction), direction);
    }
    _link.View().StartDragLine(piece->Position());
    if (U::IsSpecialPiece(piece->Type()))
    {
        // A special entered straight after another previews their combination; after a normal
        // piece it previews its own effect.
        auto preview = U::IsSpecialPiece(top->Type())
                           ? U::GetCombinedSpecialPieceType(top->Type(), piece->Type())
                           : U::GetSingleSpecialPieceType(piece->Type());
        _guide.Push(preview, CellOf(piece));
    }
}

void FieldPresenter::OnPiecePointerUp(const FieldPiecePtr&, Vector2)
{
    if (_model.IsFinished() || _model.IsSkillSelect() || _model.IsItemSelect() || _model.IsProcessing())
    {
        return;
    }
    // Set before anything else, so further touches cannot change the stack while the move reads
    // it.
    _model.SetIsProcessing(true);
    _guide.Clear();
    _link.View().RemoveDragLine();
    ForEachPiece(Lines(),
                 [](FieldCell, const FieldPiecePtr& piece)
                 {
                     if (piece->Type() != FieldPieceType::Blank)
                     {
                         piece->FadeOutPiece();
                     }
                 });
    // The routine is kept in a member so that it outlives this handler and the destructor can stop
    // it.
    _moveRoutine = RunMove();
    _moveRoutine.Start();
}

// Gives up a chain that was not accepted. No move count has been touched yet, so the player loses
// nothing, and the suggestion stopped by the touch starts again.
void FieldPresenter::RejectChain()
{
    for (const auto& piece : _pieceStack)
    {
        piece->Play(FieldPieceAnim::Idle, {});
        piece->HideSpecialBalloon();
        piece->HideLight();
    }
    _pieceStack.clear();
    _link.View().ClearSegments();
    _model.SetIsTouchDown(false);
    _model.SetIsProcessing(false);
    RestartSuggest();
}

// Queues the effects of the specials in the chain, pairing neighbours from the start. In a chain
// of one normal piece and three specials, the first two specials merge into one effect at the
// second one's cell and the third fires alone.
void FieldPresenter::MergeSpecialPieces()
{
    for (std::size_t i = 0; i < _pieceStack.size(); ++i)
    {
        auto first = _pieceStack[i]->Type();
        if (!U::IsSpecialPiece(first))
        {
            continue;
        }
        auto type = U::GetSingleSpecialPieceType(first);
        auto cell = CellOf(_pieceStack[i]);
        if (i + 1 < _pieceStack.size() && U::IsSpecialPiece(_pieceStack[i + 1]->Type()))
        {
            type = U::GetCombinedSpecialPieceType(first, _pieceStack[i + 1]->Type());
            cell = CellOf(_pieceStack[i + 1]);
            // Skips the partner, which would otherwise fire a second time on its own.
            ++i;
        }
        if (FieldEffectModel::IsRainbowEffect(type))
        {
            _special.AddRainbowEffectPiece(type, cell);
        }
        else
        {
            _special.AddBombEffectPiece(type, cell);
        }
    }
}

Engine::Routine FieldPresenter::RunMove()
{
    // Errors from the steps awaited below surface here, so a failed step cannot leave the stage
    // waiting for input on a half-changed board.
    try
    {
        co_await ReleaseSequence();
    }
    catch (...)
    {
        // The board is in no known state: the stage ends here and the caller learns why.
        _moveError = std::current_exception();
        _model.SetIsFinished(true);
        _suggest.UnregisterSuggest();
        Engine::Log::Exception(_moveError);
    }
}

// The whole course of a released chain. Everything that reads the chain's types, cells or length
// runs before RemovePieces, which empties the stack and lets the board fall.
Engine::Routine FieldPresenter::ReleaseSequence()
{
    if (!FieldLinkRule::IsAccepted(_pieceStack, _removePieceThreshold))
    {
        RejectChain();
        co_return;
    }
    _removal.StartMove();
    _ui.DecreaseTempCount();
    _link.SetLinkScore(_pieceStack, _model.Data());
    for (const auto& piece : _pieceStack)
    {
        piece->HideLight();
    }
    // Effects are only queued at this point; they fire after the link's own removal pass and the
    // boss cooldown.
    MergeSpecialPieces();
    std::vector<FieldCell> linkedCells;
    for (const auto& piece : _pieceStack)
    {
        linkedCells.push_back(CellOf(piece));
    }
    _gimmick.Boss().DamageFromLinkPiece(Lines(), linkedCells);
    _goals.UpdateBossDamage(_bossPiece);
    co_await RemovePieces(true, RemovePieceType::Link);
    _gimmick.ActivateGimmicks(Lines());
    // Checked before the remaining steps, so a link that meets the last goal wins without the boss
    // cooldown or the conveyors running.
    if (_goals.IsCompleted())
    {
        // The move's queued effects and conveyors do not run; the clear sequence fires the
        // specials still standing on the board.
        _model.SetIsFinished(true);
        _ui.DecreaseMovesCount();
        _special.ClearEffect();
        co_await OnResultSuccess();
        co_return;
    }
    // The clear branch above makes the same call, so an accepted chain costs one move on either
    // path.
    _ui.DecreaseMovesCount();
    co_await _gimmick.Boss().DecreaseBossCoolDown(Lines(), _settings.Lengths.Effect);
    co_await ActivateEnqueueSpecialPiece();
    co_await MoveBeltConveyors();
    co_await EndMove();
}

// Hands both stacks over to the pass and leaves them empty, so nothing later in the move can
// remove the same pieces again.
Engine::Routine FieldPresenter::RemovePieces(bool isGenerateSpecialPiece, RemovePieceType type)
{
    if (type == RemovePieceType::Link)
    {
        _link.View().ClearSegments();
    }
    return RunPass(
        {std::exchange(_pieceStack, {}), std::exchange(_breakableStack, {}), isGenerateSpecialPiece, type});
}

// The pass is taken by value because the coroutine must own its pieces while it is suspended.
// Rescue follows each removal, since the fall may have brought a cat to the bottom.
Engine::Routine FieldPresenter::RunPass(FieldPass pass)
{
    co_await _removal.RemovePieces(std::move(pass));
    co_await _rescue.RescuePieces();
}

Engine::Routine FieldPresenter::ActivateEnqueueSpecialPiece()
{
    return _effect.ActivateEnqueueSpecialPiece(_bossPiece, GetRemoveScore(RemovePieceType::Special),
                                               [this](FieldPass pass) { return RunPass(std::move(pass)); });
}

// A move made by a skill or an item. Neither move counter goes down and the conveyors stay still,
// but specials among the cells still fire and EndMove judges the stage as usual.
Engine::Routine FieldPresenter::RemoveCells(const std::vector<FieldCell>& cells, RemovePieceType type)
{
    _model.SetIsProcessing(true);
    _removal.StartMove();
    auto pass = _effect.PrepareCells(cells, type, _bossPiece, GetRemoveScore(type));
    co_await RunPass(std::move(pass));
    co_await ActivateEnqueueSpecialPiece();
    co_await EndMove();
}

Engine::Routine FieldPresenter::MoveBeltConveyors()
{
    if (!_beltConveyor.HasBeltConveyor())
    {
        co_return;
    }
    bool moved = false;
    // The conveyor reports through moved whether anything shifted; if nothing did, no fall is
    // needed.
    co_await _beltConveyor.MovePieces(Lines(), _settings.Lengths.Effect, &moved);
    if (moved)
    {
        co_await _view.FallPieces();
    }
}

// Closes the move. The board is shuffled if needed and indexed again before input reopens, so the
// next touch sees final positions.
Engine::Routine FieldPresenter::EndMove()
{
    // The chain rating comes from the number of removal passes in this move, read before a clear
    // sequence can add more.
    _lastChainType = U::GetChainType(_removal.Model().PassCount());
    _special.ClearEffect();
    if (auto boss = GetPieceFacet<IBossPiecePresenter>(_bossPiece))
    {
        boss->ShowTotalDamage();
    }
    CompletionGroup shuffle;
    if (_shuffle.SetPiecesShuffle(shuffle))
    {
        co_await shuffle.Wait();
    }
    SetPiecesIndex();
    _pieceStack.clear();
    _link.View().ClearSegments();
    // Goals are judged before the moves left, so meeting the last goal with the final move wins
    // even though the count is 0.
    if (_goals.IsCompleted())
    {
        _model.SetIsFinished(true);
        co_await OnResultSuccess();
        co_return;
    }
    _model.SetIsTouchDown(false);
    _model.SetIsProcessing(false);
    // No await lies between reopening input above and this check, so a lost stage is marked
    // finished before another touch can arrive.
    if (_ui.MovesCount() <= 0)
    {
        OnResultFailure();
        co_return;
    }
    RestartSuggest();
}

// The boss leaves first, then all remaining specials are queued and fired. No new move is started
// for them, so they share the removal passes the current move has left.
Engine::Routine FieldPresenter::OnResultSuccess()
{
    _model.SetIsFinished(true);
    _suggest.UnregisterSuggest();
    CompletionGroup leave;
    _gimmick.Boss().Leave(leave.Add());
    co_await leave.Wait();
    _special.ActivateAllSpecialPieces();
    co_await ActivateEnqueueSpecialPiece();
    _special.ClearEffect();
    SetPiecesIndex();
    // Set last, so whoever reads the result sees Cleared only after the final effects have played
    // out.
    _result = StageResult::Cleared;
}

void FieldPresenter::OnResultFailure()
{
    _model.SetIsFinished(true);
    _suggest.UnregisterSuggest();
    _result = StageResult::Failed;
}

} // namespace Tessel
