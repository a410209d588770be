/*
 * Keeps one completed flag per tutorial key in the player cache's rows, searched linearly and
 * stored through SavePlayerTutorialEntities. Initialize adds rows for master keys that have none.
 * A key without a row reads as not completed, and Complete adds the row before setting its flag.
 */
#include "services/Tutorial/TutorialService.h"

#include "data/DataModel.h"
#include "services/Player/NextPrimaryIndex.h"

namespace Tessel
{

namespace
{
// Null when no row has the key. The pointer is into the cache itself, so Complete sets the stored
// flag through it.
PlayerTutorial* Find(std::string_view tutorialKey)
{
    for (auto& row : DataModel::PlayerCacheInstance().PlayerTutorialEntities())
    {
        if (row.TutorialKey == tutorialKey)
        {
            return &row;
        }
    }
    return nullptr;
}

PlayerTutorial& Add(std::string_view tutorialKey)
{
    auto& rows = DataModel::PlayerCacheInstance().PlayerTutorialEntities();
    PlayerTutorial row;
    row.PrimaryIndex = NextPrimaryIndex(rows);
    row.TutorialKey = std::string(tutorialKey);
    row.IsCompleted = false;
    rows.push_back(row);
    return rows.back();
}
} // namespace

void TutorialService::Initialize()
{
    bool added = false;
    for (const auto& master : DataModel::OutgameCacheInstance().Entities<TutorialEntity>())
    {
        if (!Find(master.TutorialKey))
        {
            // A key repeated in master data is found on its second turn, so it gets one row.
            Add(master.TutorialKey);
            added = true;
        }
    }
    if (added)
    {
        DataModel::PlayerCacheInstance().SavePlayerTutorialEntities();
    }
}

bool TutorialService::IsCompleted(std::string_view tutorialKey)
{
    const auto* row = Find(tutorialKey);
    return row && row->IsCompleted;
}

void TutorialService::Complete(std::string_view tutorialKey)
{
    auto* row = Find(tutorialKey);
    (row ? *row : Add(tutorialKey)).IsCompleted = true;
    DataModel::PlayerCacheInstance().SavePlayerTutorialEntities();
}

} // namespace Tessel
