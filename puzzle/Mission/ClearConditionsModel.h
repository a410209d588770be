#pragma once

#include "puzzle/Stage/MissionDictionary.h"
#include "puzzle/Vocabulary/FieldPieceType.h"

#include <map>

namespace Tessel
{

// The stage's goals and how far they are: pieces collected per goal, the stage's score for
// a Score goal and the boss's damage for a Boss goal. A goal is met when what it counts
// reaches its number.
class ClearConditionsModel
{
public:
    void SetMissions(const MissionDictionary& missions);
    const MissionDictionary& Missions() const { return _missions; }
    bool HasCondition(ClearConditionsType type) const;

    // The goal a removed piece of this kind counts for, None when the stage has no such goal.
    ClearConditionsType GetPieceClearConditionsType(FieldPieceType type) const;

    void AddCount(ClearConditionsType type, int count = 1);
    void SetScore(int score) { _score = score; }
    void SetBossDamage(int damage) { _bossDamage = damage; }

    int Remaining(ClearConditionsType type) const;
    bool IsCompleted() const;

private:
    int Progress(ClearConditionsType type) const;

    MissionDictionary _missions;
    std::map<ClearConditionsType, int> _collected;
    int _score = 0;
    int _bossDamage = 0;
};

} // namespace Tessel
