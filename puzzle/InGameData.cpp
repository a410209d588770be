/*
 * Holds the data of a stage run and derives the score of one linked piece from the party's power,
 * the boost items and the active skill rates.
 */
#include "puzzle/InGameData.h"

#include <algorithm>
#include <numeric>

namespace Tessel
{

InGameData::InGameData(std::string jsonPath, std::vector<FlufferData> party,
                       std::vector<BoostItemType> boostItems, ParameterDictionary parameters)
    : _jsonPath(std::move(jsonPath)), _flufferPartyList(std::move(party)),
      _boostItemTypeList(std::move(boostItems)), _parameterDictionary(std::move(parameters))
{
    for (auto item : _boostItemTypeList)
    {
        if (item == BoostItemType::ScoreUp10)
        {
            _baseScoreRate += 0.1f;
        }
    }
}

float InGameData::Parameter(std::string_view key) const
{
    auto it = _parameterDictionary.find(key);
    return it == _parameterDictionary.end() ? 0.0f : it->second;
}

void InGameData::AddSkillScoreRate(float rate)
{
    _skillScoreRates.push_back(rate);
}

// Compares floats exactly, so pass the same value that was added. Of two equal rates only one
// goes, leaving the other skill active; an unknown rate changes nothing.
void InGameData::RemoveSkillScoreRate(float rate)
{
    auto it = std::find(_skillScoreRates.begin(), _skillScoreRates.end(), rate);
    if (it != _skillScoreRates.end())
    {
        _skillScoreRates.erase(it);
    }
}

float InGameData::GetTotalSkillScoreRate() const
{
    return std::accumulate(_skillScoreRates.begin(), _skillScoreRates.end(), 0.0f);
}

// Rates add up rather than multiply. Base 1.0 plus skill 0.5 with a total power of 1001 gives
// 1501.5, truncated to 1501.
int InGameData::GetTotalPower() const
{
    long long power = 0;
    for (const auto& member : _flufferPartyList)
    {
        power += member.Power;
    }
    float rate = _baseScoreRate + GetTotalSkillScoreRate();
    return static_cast<int>(static_cast<double>(rate) * static_cast<double>(power));
}

} // namespace Tessel
