#pragma once

#include "puzzle/InGameData.h"
#include "puzzle/Stage/IInGameMasterData.h"
#include "puzzle/Stage/StageJsonReader.h"

#include <memory>

namespace Tessel
{

// The field's own state: the stage record, what the stage file holds, the score
// thresholds, and the flags of the move in progress.
class FieldModel
{
public:
    // Stage files load through the loader; thresholds and the special-link table come from
    // the master data.
    FieldModel(StageTextLoader loader, std::shared_ptr<const IInGameMasterData> masterData);

    void Init();
    // Stores the record, reads its stage file and looks up its score thresholds (empty when
    // master data has no row for the file).
    void SetData(InGameData data);

    const InGameData& Data() const { return _data; }
    InGameData& Data() { return _data; }
    const std::vector<int>& ScoreList() const { return _scoreList; }
    const std::vector<SpecialLinkRow>& SpecialLinks() const;

    const std::vector<BoostItemType>& FirstBoostItemTypeList() const { return _firstBoostItemTypeList; }
    void AddFirstBoostItemType(BoostItemType type) { _firstBoostItemTypeList.push_back(type); }

    bool IsTouchDown() const { return _isTouchDown; }
    void SetIsTouchDown(bool value) { _isTouchDown = value; }
    bool IsProcessing() const { return _isProcessing; }
    void SetIsProcessing(bool value) { _isProcessing = value; }
    bool IsSkillSelect() const { return _isSkillSelect; }
    void SetIsSkillSelect(bool value) { _isSkillSelect = value; }
    bool IsItemSelect() const { return _isItemSelect; }
    void SetIsItemSelect(bool value) { _isItemSelect = value; }
    bool IsFinished() const { return _isFinished; }
    void SetIsFinished(bool value) { _isFinished = value; }

    FieldPieceType LastRemovePieceType() const { return _lastRemovePieceType; }
    void SetLastRemovePieceType(FieldPieceType type) { _lastRemovePieceType = type; }
    // How many cats may stand on the board at once: as many as the stage starts with, at
    // least one.
    int CatMaxCount() const { return _catMaxCount; }

    const MissionDictionary& MissionDic() const { return _reader->MissionDic(); }
    int Moves() const { return _reader->Moves(); }
    const std::vector<int>& CreateLineList() const { return _reader->CreateLineList(); }
    const std::vector<FieldPieceType>& CreatePieceTypeList() const { return _reader->CreatePieceTypeList(); }
    const FieldLayer& FieldPieces() const { return _reader->FieldPieces(); }
    const FieldLayer& Gimmicks() const { return _reader->Gimmicks(); }
    const FieldLayer& BlockLineRights() const { return _reader->BlockLineRights(); }
    const FieldLayer& BlockLineBottoms() const { return _reader->BlockLineBottoms(); }
    const FieldLayer& GimmickCounts() const { return _reader->GimmickCounts(); }
    const FieldLayer& BeltConveyors() const { return _reader->BeltConveyors(); }

private:
    StageTextLoader _loader;
    std::shared_ptr<const IInGameMasterData> _masterData;
    std::unique_ptr<StageJsonReader> _reader;
    InGameData _data;
    std::vector<int> _scoreList;
    std::vector<BoostItemType> _firstBoostItemTypeList;
    bool _isTouchDown = false;
    bool _isProcessing = false;
    bool _isSkillSelect = false;
    bool _isItemSelect = false;
    bool _isFinished = false;
    FieldPieceType _lastRemovePieceType = FieldPieceType::None;
    int _catMaxCount = 1;
};

} // namespace Tessel
