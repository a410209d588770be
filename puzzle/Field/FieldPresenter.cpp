#include "puzzle/Field/FieldPresenter.h"

#include "puzzle/BoostItem/FieldBoostItemPresenter.h"
#include "puzzle/GaragePiece/GaragePiecePresenter.h"
#include "puzzle/Gimmick/Garage/FieldGimmickGaragePresenter.h"
#include "puzzle/InGameParameter.h"
#include "puzzle/Link/FieldLinkRule.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/Piece/IBreakablePiecePresenter.h"
#include "puzzle/Piece/ILargePiecePresenter.h"
#include "puzzle/Piece/IRescuePiecePresenter.h"
#include "puzzle/Special/FieldRemovePieceModel.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/FieldPieceView.h"

#include <algorithm>

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;

bool IsRainbowEffect(SpecialPieceType type)
{
    return type == SpecialPieceType::Rainbow || type == SpecialPieceType::RainbowBomb ||
           type == SpecialPieceType::RainbowRainbow;
}

template <typename Action> void ForEachPiece(const FieldLines& lines, Action action)
{
    for (const auto& line : lines)
    {
        for (const auto& piece : line->Pieces())
        {
            if (piece)
            {
                action(piece);
            }
        }
    }
}
} // namespace

FieldPresenter::FieldPresenter(StageTextLoader loader, std::shared_ptr<const IInGameMasterData> masterData,
                               Settings settings)
    : _settings(std::move(settings)), _model(std::move(loader), std::move(masterData)),
      _factory(_timeline, _settings.Lengths), _view(_factory),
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
            UpdateScoreGoal();
        });
}

FieldPresenter::~FieldPresenter()
{
    _scoreSubscription.Dispose();
    _moveRoutine.Stop();
    _suggest.UnregisterSuggest();
    _suggest.WaitForSearch();
}

void FieldPresenter::SetData(InGameData data)
{
    _model.SetData(std::move(data));
    for (auto item : _model.Data().BoostItemTypeList())
    {
        _model.AddFirstBoostItemType(item);
    }
    _missions.SetMissions(_model.MissionDic());
    _ui.SetMovesCount(_model.Moves());
    _result = StageResult::Playing;
    SetFieldPieces();
    FieldBoostItemPresenter::SetBoostItems(_model.FirstBoostItemTypeList(), Lines(), _ui);

    const auto& missions = _model.MissionDic();
    auto boss = std::find_if(missions.begin(), missions.end(),
                             [](const auto& goal) { return goal.first == ClearConditionsType::Boss; });
    _stageMusic = boss != missions.end() && boss->second >= 1 ? "PuzzleBoss" : "InGame";

    CompletionGroup group;
    _shuffle.SetPiecesShuffle(group);
    SetPiecesIndex();
    RestartSuggest();
}

void FieldPresenter::SetFieldPieces()
{
    _gimmick.SetBlockLines(_model.BlockLineRights(), _model.BlockLineBottoms());
    _view.SetLines(_model.FieldPieces(), _model.Gimmicks(), _model.GimmickCounts(), _model.CreateLineList(),
                   _model.CreatePieceTypeList(), &_gimmick.BlockLine());
    SetPiecesIndex();
    _gimmick.SetGimmicks(_model.Gimmicks(), _model.GimmickCounts(), &_missions);
    _bossPiece.reset();
    ForEachPiece(Lines(),
                 [this](const FieldPiecePtr& piece)
                 {
                     if (!_bossPiece && U::IsBossPiece(piece->Type()))
                     {
                         _bossPiece = piece;
                     }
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

void FieldPresenter::SetPiecesIndex()
{
    for (int line = 0; line < static_cast<int>(Lines().size()); ++line)
    {
        const auto& pieces = Lines()[line]->Pieces();
        for (int row = 0; row < static_cast<int>(pieces.size()); ++row)
        {
            if (pieces[row])
            {
                pieces[row]->SetIndex(row, line);
                pieces[row]->SetCachePosition();
            }
        }
    }
}

FieldCell FieldPresenter::CellOf(const FieldPiecePtr& piece) const
{
    auto [row, line] = piece->GetIndex();
    return {line, row};
}

void FieldPresenter::AddPieceToLine(FieldLinePresenter& line, std::function<void()> onCompleted)
{
    auto type = FieldPieceType::Random;
    if (_missions.HasCondition(ClearConditionsType::Cat))
    {
        int cats = 0;
        ForEachPiece(Lines(),
                     [&cats](const FieldPiecePtr& piece) { cats += piece->Type() == FieldPieceType::Cat; });
        if (_missions.Remaining(ClearConditionsType::Cat) > cats && cats < _model.CatMaxCount())
        {
            type = FieldPieceType::Cat;
        }
    }
    line.AddTopPiece(type, std::move(onCompleted));
}

void FieldPresenter::RestartSuggest()
{
    if (!_settings.IsSuggestEnabled || _model.IsFinished())
    {
        return;
    }
    _suggest.ResetPieces();
    ForEachPiece(Lines(), [this](const FieldPiecePtr& piece) { _suggest.AddPiece(piece); });
    _suggest.RegisterSuggest();
}

void FieldPresenter::UpdateScoreGoal()
{
    _missions.SetScore(_score.Score().Value());
}

void FieldPresenter::UpdateBossGoal()
{
    if (auto boss = GetPieceFacet<IBossPiecePresenter>(_bossPiece))
    {
        _missions.SetBossDamage(boss->TotalDamage());
    }
}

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
    if (!U::IsSpecialPiece(piece->Type()))
    {
        auto kind = GetLinkPieceType(*piece);
        ForEachPiece(Lines(),
                     [kind](const FieldPiecePtr& other)
                     {
                         if (!FieldLinkRule::CanJoinChainOf(kind, *other))
                         {
                             other->FadeInPiece();
                         }
                     });
    }
    _link.View().StartDragLine(position);
    if (U::IsSpecialPiece(piece->Type()))
    {
        _guide.Push(U::GetSingleSpecialPieceType(piece->Type()), CellOf(piece));
    }
}

void FieldPresenter::OnPiecePointerEnter(const FieldPiecePtr& piece, Vector2)
{
    if (!_model.IsTouchDown() || _model.IsSkillSelect() || _model.IsItemSelect() || _model.IsFinished() ||
        _model.IsProcessing())
    {
        return;
    }
    auto step = FieldLinkRule::GetLinkStep(_pieceStack, piece, _pieceDistanceThreshold, _gimmick.BlockLine());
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
    auto top = _pieceStack.back();
    _link.View().AddSegment(top, piece);
    _pieceStack.push_back(piece);
    piece->Play(FieldPieceAnim::Select, {});
    piece->ShowLight();
    int length = static_cast<int>(_pieceStack.size());
    const auto& table = _model.SpecialLinks();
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
    _model.SetIsProcessing(true);
    _guide.Clear();
    _link.View().RemoveDragLine();
    ForEachPiece(Lines(),
                 [](const FieldPiecePtr& piece)
                 {
                     if (piece->Type() != FieldPieceType::Blank)
                     {
                         piece->FadeOutPiece();
                     }
                 });
    _moveRoutine = ReleaseSequence();
    _moveRoutine.Start();
}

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
            ++i;
        }
        if (IsRainbowEffect(type))
        {
            _special.AddRainbowEffectPiece(type, cell);
        }
        else
        {
            _special.AddBombEffectPiece(type, cell);
        }
    }
}

Engine::Routine FieldPresenter::ReleaseSequence()
{
    if (!FieldLinkRule::IsAccepted(_pieceStack, _removePieceThreshold))
    {
        RejectChain();
        co_return;
    }
    _chainCount = 0;
    _totalMissionPieceStack.clear();
    _ui.DecreaseTempCount();
    _link.SetLinkScore(_pieceStack, _model.Data());
    for (const auto& piece : _pieceStack)
    {
        piece->HideLight();
    }
    MergeSpecialPieces();
    std::vector<FieldCell> linkedCells;
    for (const auto& piece : _pieceStack)
    {
        linkedCells.push_back(CellOf(piece));
    }
    _gimmick.Boss().DamageFromLinkPiece(Lines(), linkedCells);
    UpdateBossGoal();
    co_await RemovePieces(true, RemovePieceType::Link);
    _gimmick.ActivateGimmicks(Lines());
    if (_missions.IsCompleted())
    {
        // The move's queued effects and conveyors do not run; the clear sequence fires the
        // specials still standing on the board.
        _model.SetIsFinished(true);
        _ui.DecreaseMovesCount();
        _special.ClearEffect();
        co_await OnResultSuccess();
        co_return;
    }
    _ui.DecreaseMovesCount();
    co_await _gimmick.Boss().DecreaseBossCoolDown(Lines(), _settings.Lengths.Effect);
    co_await ActivateEnqueueSpecialPiece();
    co_await MoveBeltConveyors();
    co_await EndMove();
}

void FieldPresenter::CheckAroundPieces()
{
    const auto& walls = _gimmick.BlockLine();
    for (const auto& piece : _pieceStack)
    {
        if (!U::CanLinkPiece(piece->Type()))
        {
            continue;
        }
        auto cell = CellOf(piece);
        const FieldCell around[] = {{cell.first - 1, cell.second},
                                    {cell.first + 1, cell.second},
                                    {cell.first, cell.second - 1},
                                    {cell.first, cell.second + 1}};
        for (auto next : around)
        {
            auto neighbour = PieceAt(Lines(), next.first, next.second);
            if (neighbour && U::IsBreakablePiece(neighbour->Type()) && walls.CanLink(cell, next) &&
                std::find(_breakableStack.begin(), _breakableStack.end(), neighbour) == _breakableStack.end())
            {
                _breakableStack.push_back(neighbour);
            }
        }
    }
}

void FieldPresenter::RemoveFromBoard(const FieldPiecePtr& piece, FieldCell cell, RemovePieceType type,
                                     CompletionGroup& flights,
                                     const std::shared_ptr<GaragePiecePresenter>& garage,
                                     std::vector<std::shared_ptr<GaragePiecePresenter>>& filledGarages)
{
    auto& line = *Lines()[cell.first];
    auto large = U::IsLargePiece(piece->Type()) ? GetPieceFacet<ILargePiecePresenter>(piece) : nullptr;
    if (large)
    {
        for (const auto& placeholder : large->CellPieces())
        {
            if (auto at = FindPiece(Lines(), placeholder.get()))
            {
                Lines()[at->first]->DestroyPiece(placeholder);
            }
        }
    }
    _gimmick.RemovePiece(cell);

    auto condition = _missions.GetPieceClearConditionsType(piece->Type());
    std::function<void()> fly;
    auto done = flights.Add();
    if (condition != ClearConditionsType::None)
    {
        fly = [this, piece, condition, done]
        {
            piece->SetClearConditionsPos(ClearConditionsPosition, condition,
                                         [this, condition, done]
                                         {
                                             _missions.AddCount(condition);
                                             done();
                                         });
        };
    }
    else if (type == RemovePieceType::Link && garage && !garage->IsFilled() && piece != garage &&
             GetLinkPieceType(*piece) == garage->ContainPieceType())
    {
        FieldGimmickGaragePresenter::UpdateCount(*garage);
        if (garage->IsFilled())
        {
            filledGarages.push_back(garage);
        }
        auto target = garage->View().TargetPosition();
        fly = [piece, target, done] { piece->View().FlyTo(target, done); };
    }
    else
    {
        fly = [piece, done] { piece->View().FlyTo(ScorePosition, done); };
    }
    line.RemovePiece(piece, type, std::move(fly));
}

void FieldPresenter::HitBreakable(const FieldPiecePtr& piece, RemovePieceType type, CompletionGroup& flights,
                                  std::vector<FieldCell>& removedCells,
                                  std::vector<std::shared_ptr<GaragePiecePresenter>>& filledGarages)
{
    auto breakable = GetPieceFacet<IBreakablePiecePresenter>(piece);
    auto cell = FindPiece(Lines(), piece.get());
    if (!breakable || !cell || !breakable->CanBreak())
    {
        return;
    }
    breakable->Break(flights.Add());
    if (breakable->IsBroken())
    {
        RemoveFromBoard(piece, *cell, type, flights, nullptr, filledGarages);
        removedCells.push_back(*cell);
    }
}

Engine::Routine FieldPresenter::RemovePieces(bool isGenerateSpecialPiece, RemovePieceType type)
{
    ++_chainCount;
    auto stack = std::move(_pieceStack);
    _pieceStack.clear();
    auto lastKind = FieldPieceType::None;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    {
        if (U::IsNormalPiece((*it)->Type()))
        {
            lastKind = (*it)->Type();
            break;
        }
    }
    _model.SetLastRemovePieceType(lastKind);

    auto balloon = SpecialPieceType::None;
    FieldCell balloonCell{};
    if (isGenerateSpecialPiece && !stack.empty())
    {
        balloon = stack.back()->SpecialBalloonType();
        balloonCell = CellOf(stack.back());
        stack.back()->HideSpecialBalloon();
    }
    if (type == RemovePieceType::Link)
    {
        _link.View().ClearSegments();
        _pieceStack = stack;
        CheckAroundPieces();
        _pieceStack.clear();
    }

    auto garage = type == RemovePieceType::Link ? FieldGimmickGaragePresenter::SelectGarage(Lines(), lastKind)
                                                : nullptr;
    CompletionGroup flights;
    std::vector<FieldCell> removedCells;
    std::vector<std::shared_ptr<GaragePiecePresenter>> filledGarages;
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
            if (!taken->IsFilled())
            {
                taken->Play(FieldPieceAnim::Damage, flights.Add());
                continue;
            }
        }
        RemoveFromBoard(piece, *cell, type, flights, garage, filledGarages);
        removedCells.push_back(*cell);
    }
    auto breakables = std::move(_breakableStack);
    _breakableStack.clear();
    for (const auto& piece : breakables)
    {
        HitBreakable(piece, type, flights, removedCells, filledGarages);
    }
    _gimmick.BlockLine().ActivateBreakable(removedCells);
    co_await flights.Wait();

    CompletionGroup garageFlights;
    for (const auto& filled : filledGarages)
    {
        if (auto cell = FindPiece(Lines(), filled.get()))
        {
            std::vector<std::shared_ptr<GaragePiecePresenter>> none;
            RemoveFromBoard(filled, *cell, type, garageFlights, nullptr, none);
        }
    }
    co_await garageFlights.Wait();
    for (const auto& piece : breakables)
    {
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

    auto rescued = FindRescuedPieces();
    if (!rescued.empty())
    {
        _pieceStack = std::move(rescued);
        co_await RemovePieces(false, RemovePieceType::Rescue);
    }
}

std::vector<FieldPiecePtr> FieldPresenter::FindRescuedPieces() const
{
    std::vector<FieldPiecePtr> rescued;
    for (int line = 0; line < static_cast<int>(Lines().size()); ++line)
    {
        for (int row = 0; row < Lines()[line]->Count(); ++row)
        {
            const auto& piece = Lines()[line]->PieceAt(row);
            if (!piece || (piece->Type() != FieldPieceType::Cat && piece->Type() != FieldPieceType::Yarrel))
            {
                continue;
            }
            auto rescue = GetPieceFacet<IRescuePiecePresenter>(piece);
            if (!rescue)
            {
                continue;
            }
            bool atBottom = true;
            for (int dl = 0; dl < rescue->Width() && atBottom; ++dl)
            {
                atBottom = line + dl < static_cast<int>(Lines().size()) &&
                           Lines()[line + dl]->Model().LowestOccupiedSlot() == row;
            }
            if (atBottom)
            {
                rescued.push_back(piece);
            }
        }
    }
    return rescued;
}

Engine::Routine FieldPresenter::ActivateEnqueueSpecialPiece()
{
    while (auto effect = _special.ActivateSpecialPiece())
    {
        auto cells = FieldRemovePieceModel::GetSpecialRemovePiecePattern(effect->Type, Lines(), effect->Cell,
                                                                         _model.LastRemovePieceType());
        std::vector<FieldPiecePtr> pieces;
        std::vector<FieldPiecePtr> breakables;
        std::vector<FieldCell> bossCells;
        FieldRemovePieceModel::SetPieceStack(pieces, breakables, _bossPiece, bossCells, cells, Lines());
        auto source = effect->Source.lock();
        if (source && FindPiece(Lines(), source.get()) &&
            std::find(pieces.begin(), pieces.end(), source) == pieces.end())
        {
            pieces.push_back(source);
        }
        for (const auto& piece : pieces)
        {
            if (U::IsSpecialPiece(piece->Type()) && piece != source)
            {
                if (auto cell = FindPiece(Lines(), piece.get()))
                {
                    _special.EnqueueSpecialPiece(*cell);
                }
            }
        }
        int score = GetRemoveScore(RemovePieceType::Special);
        for (const auto& piece : pieces)
        {
            piece->View().ShowScore(score);
            _score.AddScore(score);
        }
        UpdateScoreGoal();
        if (IsRainbowEffect(effect->Type))
        {
            _gimmick.Boss().DamageFromRainbowPiece(static_cast<int>(pieces.size()));
        }
        else
        {
            _gimmick.Boss().DamageFromCells(static_cast<int>(bossCells.size()));
        }
        UpdateBossGoal();
        if (pieces.empty() && breakables.empty())
        {
            continue;
        }
        _pieceStack = std::move(pieces);
        _breakableStack = std::move(breakables);
        co_await RemovePieces(false, RemovePieceType::Special);
    }
}

Engine::Routine FieldPresenter::RemoveCells(const std::vector<FieldCell>& cells, RemovePieceType type)
{
    std::vector<FieldPiecePtr> pieces;
    std::vector<FieldPiecePtr> breakables;
    std::vector<FieldCell> bossCells;
    FieldRemovePieceModel::SetPieceStack(pieces, breakables, _bossPiece, bossCells, cells, Lines());
    _model.SetIsProcessing(true);
    for (const auto& piece : pieces)
    {
        if (U::IsSpecialPiece(piece->Type()))
        {
            _special.EnqueueSpecialPiece(CellOf(piece));
        }
    }
    int score = GetRemoveScore(type);
    for (const auto& piece : pieces)
    {
        piece->View().ShowScore(score);
        _score.AddScore(score);
    }
    UpdateScoreGoal();
    _gimmick.Boss().DamageFromCells(static_cast<int>(bossCells.size()));
    UpdateBossGoal();
    _chainCount = 0;
    _pieceStack = std::move(pieces);
    _breakableStack = std::move(breakables);
    co_await RemovePieces(false, type);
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
    co_await _beltConveyor.MovePieces(Lines(), _settings.Lengths.Effect, &moved);
    if (moved)
    {
        co_await _view.FallPieces();
    }
}

Engine::Routine FieldPresenter::EndMove()
{
    _lastChainType = U::GetChainType(_chainCount);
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
    if (_missions.IsCompleted())
    {
        _model.SetIsFinished(true);
        co_await OnResultSuccess();
        co_return;
    }
    _model.SetIsTouchDown(false);
    _model.SetIsProcessing(false);
    if (_ui.MovesCount() <= 0)
    {
        OnResultFailure();
        co_return;
    }
    RestartSuggest();
}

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
    _result = StageResult::Cleared;
}

void FieldPresenter::OnResultFailure()
{
    _model.SetIsFinished(true);
    _suggest.UnregisterSuggest();
    _result = StageResult::Failed;
}

} // namespace Tessel
