#pragma once

#include "puzzle/FlufferData.h"
#include "puzzle/Vocabulary/BoostItemType.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel
{

using ParameterDictionary = std::map<std::string, float, std::less<>>;

// The record of one stage run, built by the scene that starts the stage: which stage, its
// file, the party, the boost items and the tuning values. Its score rates give the score of
// one linked piece (GetTotalPower).
class InGameData
{
public:
    InGameData() = default;
    // The base score rate starts at 1.0 and rises by 0.1 for each ScoreUp10 boost item.
    InGameData(std::string jsonPath, std::vector<FlufferData> party, std::vector<BoostItemType> boostItems,
               ParameterDictionary parameters);

    int MapId() const { return _mapId; }
    void SetMapId(int value) { _mapId = value; }
    int StageId() const { return _stageId; }
    void SetStageId(int value) { _stageId = value; }
    const std::string& JsonPath() const { return _jsonPath; }
    bool HasRecommendChara() const { return _hasRecommendChara; }
    void SetHasRecommendChara(bool value) { _hasRecommendChara = value; }
    bool IsExtraStage() const { return _isExtraStage; }
    void SetIsExtraStage(bool value) { _isExtraStage = value; }
    bool IsTutorial() const { return _isTutorial; }
    void SetIsTutorial(bool value) { _isTutorial = value; }

    const std::vector<FlufferData>& FlufferPartyList() const { return _flufferPartyList; }
    const std::vector<BoostItemType>& BoostItemTypeList() const { return _boostItemTypeList; }
    const ParameterDictionary& GetParameterDictionary() const { return _parameterDictionary; }
    // A tuning value, 0 when master data has none.
    float Parameter(std::string_view key) const;

    float BaseScoreRate() const { return _baseScoreRate; }
    void AddSkillScoreRate(float rate);
    // Removes one entry equal to rate.
    void RemoveSkillScoreRate(float rate);
    float GetTotalSkillScoreRate() const;
    // (base rate + skill rates) × the party's total power, truncated: the base score of one
    // linked piece.
    int GetTotalPower() const;

private:
    int _mapId = 0;
    int _stageId = 0;
    std::string _jsonPath;
    bool _hasRecommendChara = false;
    bool _isExtraStage = false;
    bool _isTutorial = false;
    std::vector<FlufferData> _flufferPartyList;
    std::vector<BoostItemType> _boostItemTypeList;
    ParameterDictionary _parameterDictionary;
    float _baseScoreRate = 1.0f;
    std::vector<float> _skillScoreRates;
};

} // namespace Tessel
