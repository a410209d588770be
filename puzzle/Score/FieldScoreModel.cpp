/*
 * Counts how many thresholds a score reaches, equality included: 500 against 100, 500 and 900
 * gives 2.
 */
#include "puzzle/Score/FieldScoreModel.h"

namespace Tessel
{

int FieldScoreModel::StarCount(int score, const std::vector<int>& thresholds)
{
    int stars = 0;
    for (int threshold : thresholds)
    {
        if (score >= threshold)
        {
            ++stars;
        }
    }
    return stars;
}

} // namespace Tessel
