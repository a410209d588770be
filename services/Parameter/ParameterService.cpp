/*
 * Looks up tuning numbers by walking the master rows in order on every call, with no index kept
 * between calls.
 */
#include "services/Parameter/ParameterService.h"

#include "data/DataModel.h"

namespace Tessel
{

float ParameterService::GetNumber(std::string_view keyword)
{
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<ParameterEntity>())
    {
        if (row.Keyword == keyword)
        {
            return row.Number;
        }
    }
    // A caller cannot tell a missing keyword from one whose number is 0.
    return 0.0f;
}

ParameterDictionary ParameterService::All()
{
    ParameterDictionary parameters;
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<ParameterEntity>())
    {
        parameters.emplace(row.Keyword, row.Number);
    }
    return parameters;
}

} // namespace Tessel
