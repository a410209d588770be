/*
 * Finds a text by scanning the word rows in order on each call, with an exact keyword match.
 */
#include "services/Word/WordService.h"

#include "data/DataModel.h"

namespace Tessel
{

std::string WordService::FetchWord(std::string_view keyword)
{
    for (const auto& row : DataModel::OutgameCacheInstance().Entities<WordEntity>())
    {
        if (row.Keyword == keyword)
        {
            return row.Text;
        }
    }
    return std::string(keyword);
}

} // namespace Tessel
