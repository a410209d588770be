#pragma once

#include "puzzle/Field/FieldModel.h"
#include "puzzle/Field/FieldView.h"
#include "puzzle/Field/StageResult.h"
#include "puzzle/Gimmick/BeltConveyor/FieldBeltConveyorPresenter.h"
#include "puzzle/Gimmick/FieldGimmickPresenter.h"
#include "puzzle/Guide/FieldGuidePresenter.h"
#include "puzzle/Link/FieldLinkPresenter.h"
#include "puzzle/Effect/FieldEffectPresenter.h"
#include "puzzle/Mission/ClearConditionsPresenter.h"
#include "puzzle/Removal/FieldRemovalPresenter.h"
#include "puzzle/Rescue/FieldRescuePresenter.h"
#include "puzzle/Score/FieldScoreModel.h"
#include "puzzle/Shuffle/FieldShuffleModel.h"
#include "puzzle/Special/FieldSpecialPresenter.h"
#include "puzzle/Suggest/FieldSuggestPresenter.h"
#include "puzzle/UI/UIModel.h"
#include "puzzle/Vocabulary/ChainType.h"

#include "engine/Tasks/Routine.h"

#include <functional>
#include <string>

namespace Tessel
{

// Plays one stage: builds the board from the stage record and runs every move.
//
// A move: pressing a linkable piece starts a chain; entering pieces grows it (or backs off
// the last piece) by the player's rules; releasing resolves it. A chain too short is undone
// and costs nothing. An accepted chain is scored, its specials are merged into effects, the
// boss takes the linked pieces' damage, and the chain is removed in a removal pass (pieces
// fly to their goal counter, into a garage, or to the score), leaving the special its
// length announced; the board falls and refills, and rescued cats and yarrels leave in
// further passes. Then the gimmicks act and the goals are checked: met goals end the stage
// as cleared before the move is counted further (queued specials and conveyors of that move
// do not run). Otherwise the move is spent, the boss's cool-down advances, the queued
// effects fire one removal pass each (chaining through specials they reach), the conveyors
// move, a board without a chain of three is reshuffled, indices are renumbered and the
// board is idle again; goals met by the effects clear the stage, and a stage with no moves
// left fails.
//
// The move's passes are units of their own: the removal pass (FieldRemovalPresenter), the
// rescues after each fall (FieldRescuePresenter), the queued effects (FieldEffectPresenter)
// and the goal display (ClearConditionsPresenter); this presenter holds the input, the
// release sequence and the stage's end. A move runs at most FieldRemovalModel's cap of
// passes, and a failure inside a move ends the stage and is kept for the caller (MoveError).
//
// Scores: a linked piece earns its link score; a piece removed by an effect, a skill or an
// item earns truncate(GetTotalPower × "ingame_special_score_base", "ingame_skill_score_base"
// or "ingame_helper_item_score_base"); rescued pieces and obstacles earn nothing.
//
// New pieces: a stage with a Cat goal generates a Cat while the goal wants more cats than
// the board holds and the board holds fewer than CatMaxCount; otherwise a random kind of
// the stage's create list.
//
// Input: the presenter subscribes to the pointer-down, enter and up streams of every piece
// object its factory makes; exits and drags mean nothing to a move.
//
// Runs on the main thread; with zero-length animations a whole move resolves inside the
// release call.
class FieldPresenter
{
public:
    // Where removed pieces fly: the goal counters and the score display, in field units.
    static constexpr Vector2 ClearConditionsPosition = ClearConditionsPresenter::ClearConditionsPosition;
    static constexpr Vector2 ScorePosition = FieldRemovalPresenter::ScorePosition;

    struct Settings
    {
        FieldAnimationLengths Lengths = FieldAnimationLengths::Default();
        // The idle suggestion searches on a worker thread; tools without a player turn it off.
        bool IsSuggestEnabled = true;
    };

    FieldPresenter(StageTextLoader loader, std::shared_ptr<const IInGameMasterData> masterData,
                   Settings settings);
    ~FieldPresenter();
    FieldPresenter(const FieldPresenter&) = delete;
    FieldPresenter& operator=(const FieldPresenter&) = delete;

    // The entry point of a stage.
    void SetData(InGameData data);

    // The piece touched while a skill or item target is awaited.
    const Engine::Subject<FieldPiecePtr>& OnSkillSelectPiece() const { return _onSkillSelectPiece; }
    const Engine::Subject<FieldPiecePtr>& OnItemSelectPiece() const { return _onItemSelectPiece; }

    // One removal pass over the current piece stack (and the obstacles queued to be hit),
    // then the fall and the rescue passes.
    Engine::Routine RemovePieces(bool isGenerateSpecialPiece, RemovePieceType type);
    // Removes the cells' pieces as one pass of the given kind and resolves the board as after
    // an effect: queued specials fire, the board settles and the goals are checked. Skills
    // and items use it; it costs no move.
    Engine::Routine RemoveCells(const std::vector<FieldCell>& cells, RemovePieceType type);
    // A line asks for a new piece.
    void AddPieceToLine(FieldLinePresenter& line, std::function<void()> onCompleted);
    void SetPiecesIndex();
    // Starts the idle suggestion over the current board (when enabled and the stage runs).
    void RestartSuggest();

    const FieldLines& Lines() const { return _view.Lines(); }
    FieldModel& Model() { return _model; }
    const FieldModel& Model() const { return _model; }
    const ClearConditionsModel& Missions() const { return _goals.Model(); }
    UIModel& UI() { return _ui; }
    const UIModel& UI() const { return _ui; }
    const FieldScoreModel& Score() const { return _score; }
    FieldSpecialPresenter& Special() { return _special; }
    FieldGimmickPresenter& Gimmick() { return _gimmick; }
    const FieldGimmickPresenter& Gimmick() const { return _gimmick; }
    FieldSuggestPresenter& Suggest() { return _suggest; }
    const FieldLinkPresenter& Link() const { return _link; }
    const FieldGuidePresenter& Guide() const { return _guide; }
    const FieldAnimationLengths& Lengths() const { return _settings.Lengths; }
    const std::vector<FieldPiecePtr>& PieceStack() const { return _pieceStack; }
    const std::vector<FieldPiecePtr>& TotalMissionPieceStack() const
    {
        return _removal.TotalMissionPieceStack();
    }
    float PieceDistanceThreshold() const { return _pieceDistanceThreshold; }
    StageResult Result() const { return _result; }
    // The failure that ended a move, empty while every move resolved; such a move ends the
    // stage (IsFinished) with its result left as it was.
    std::exception_ptr MoveError() const { return _moveError; }
    ChainType LastChainType() const { return _lastChainType; }
    // The track the stage plays: "PuzzleBoss" with a Boss goal, else "InGame".
    const std::string& StageMusic() const { return _stageMusic; }
    bool IsIdle() const { return !_model.IsProcessing() && !_model.IsTouchDown(); }
    // The score of a piece removed by a skill, item or effect pass of this kind.
    int GetRemoveScore(RemovePieceType type) const;

private:
    void SubscribePointer(const FieldPiecePtr& piece);
    void OnPiecePointerDown(const FieldPiecePtr& piece, Vector2 position);
    void OnPiecePointerEnter(const FieldPiecePtr& piece, Vector2 position);
    void OnPiecePointerUp(const FieldPiecePtr& piece, Vector2 position);
    void SetFieldPieces();
    Engine::Routine RunMove();
    Engine::Routine ReleaseSequence();
    void RejectChain();
    void MergeSpecialPieces();
    // One removal pass, the fall and the rescues after it.
    Engine::Routine RunPass(FieldPass pass);
    Engine::Routine ActivateEnqueueSpecialPiece();
    Engine::Routine MoveBeltConveyors();
    Engine::Routine EndMove();
    Engine::Routine OnResultSuccess();
    void OnResultFailure();
    FieldCell CellOf(const FieldPiecePtr& piece) const;

    Settings _settings;
    FieldModel _model;
    FieldTimeline _timeline;
    FieldPieceFactory _factory;
    FieldView _view;
    FieldLinkPresenter _link;
    FieldGuidePresenter _guide;
    FieldSpecialPresenter _special;
    FieldGimmickPresenter _gimmick;
    FieldBeltConveyorPresenter _beltConveyor;
    FieldSuggestPresenter _suggest;
    FieldShuffleModel _shuffle;
    ClearConditionsPresenter _goals;
    UIModel _ui;
    FieldScoreModel _score;
    FieldRemovalPresenter _removal;
    FieldRescuePresenter _rescue;
    FieldEffectPresenter _effect;

    std::vector<FieldPiecePtr> _pieceStack;
    std::vector<FieldPiecePtr> _breakableStack;
    FieldPiecePtr _bossPiece;
    Engine::Subject<FieldPiecePtr> _onSkillSelectPiece;
    Engine::Subject<FieldPiecePtr> _onItemSelectPiece;
    Engine::Disposable _scoreSubscription;
    int _removePieceThreshold;
    float _pieceDistanceThreshold;
    ChainType _lastChainType = ChainType::None;
    StageResult _result = StageResult::Playing;
    std::string _stageMusic;
    std::exception_ptr _moveError;
    // The pieces' pointer streams reach the presenter through this, so a piece that outlives
    // it reports to no one.
    std::shared_ptr<FieldPresenter*> _pointerTarget = std::make_shared<FieldPresenter*>(this);
    // Last: a running move stops before anything it uses goes away.
    Engine::Routine _moveRoutine;
};

} // namespace Tessel
