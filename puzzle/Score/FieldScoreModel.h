#pragma once

#include "engine/Streams/BehaviorSubject.h"

#include <vector>

namespace Tessel
{

// The stage's score total, as a value stream the score display follows.
class FieldScoreModel
{
public:
    const Engine::BehaviorSubject<int>& Score() const { return _score; }
    void SetScore(int score) { _score.OnNext(score); }
    void AddScore(int score) { _score.OnNext(_score.Value() + score); }
    // Stars for the thresholds [bronze, silver, gold]: how many of them the score reached.
    static int StarCount(int score, const std::vector<int>& thresholds);

private:
    Engine::BehaviorSubject<int> _score{0};
};

} // namespace Tessel
