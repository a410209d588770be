#pragma once

#include <vector>

namespace Tessel
{

// The stage's score total.
class FieldScoreModel
{
public:
    int Score() const { return _score; }
    void SetScore(int score) { _score = score; }
    void AddScore(int score) { _score += score; }
    // Stars for the thresholds [bronze, silver, gold]: how many of them the score reached.
    static int StarCount(int score, const std::vector<int>& thresholds);

private:
    int _score = 0;
};

} // namespace Tessel
