/*
 * Keeps what the stage has counted so far and compares it with the goals' numbers. Collected
 * pieces add up through AddCount, while score and boss damage are set as totals; Progress picks
 * the right source and Remaining turns it into what is still missing.
 */
#include "puzzle/Mission/ClearConditionsModel.h"

#include "puzzle/TesselInGameUtility.h"

#include <algorithm>

namespace Tessel
{

void ClearConditionsModel::SetMissions(const MissionDictionary& missions)
{
    _missions = missions;
    _collected.clear();
    _score = 0;
    _bossDamage = 0;
}

bool ClearConditionsModel::HasCondition(ClearConditionsType type) const
{
    return std::any_of(_missions.begin(), _missions.end(),
                       [type](const auto& goal) { return goal.first == type; });
}

ClearConditionsType ClearConditionsModel::GetPieceClearConditionsType(FieldPieceType type) const
{
    // A kind that maps to None is answered before the missions are searched.
    auto condition = TesselInGameUtility::ChangePieceTypeToConditionsType(type);
    return condition != ClearConditionsType::None && HasCondition(condition) ? condition
                                                                             : ClearConditionsType::None;
}

void ClearConditionsModel::AddCount(ClearConditionsType type, int count)
{
    _collected[type] += count;
}

int ClearConditionsModel::Progress(ClearConditionsType type) const
{
    if (type == ClearConditionsType::Score)
    {
        return _score;
    }
    if (type == ClearConditionsType::Boss)
    {
        return _bossDamage;
    }
    auto it = _collected.find(type);
    return it == _collected.end() ? 0 : it->second;
}

int ClearConditionsModel::Remaining(ClearConditionsType type) const
{
    for (const auto& [condition, count] : _missions)
    {
        if (condition == type)
        {
            // Overshooting counts as met: with a goal of 20 and 23 collected, 20 - 23 = -3 becomes
            // 0.
            return std::max(0, count - Progress(type));
        }
    }
    return 0;
}

bool ClearConditionsModel::IsCompleted() const
{
    // With no goals set this is true at once.
    return std::all_of(_missions.begin(), _missions.end(),
                       [this](const auto& goal) { return Remaining(goal.first) == 0; });
}

} // namespace Tessel
