/*
 * Matches the announcements in master data with the player's read marks. Initialize adds an unread
 * row for each announcement that lacks one, and MarkRead runs it first so that there is a row to
 * mark. Reading needs no such preparation, since a missing row counts as unread.
 */
#include "services/Announce/AnnounceService.h"

#include "data/DataModel.h"
#include "services/Player/NextPrimaryIndex.h"
#include "services/Time/TimeText.h"

namespace Tessel
{

namespace
{
// The pointer refers into the cached rows, and adding a row may invalidate it; MarkRead therefore
// searches after Initialize.
PlayerAnnounce* Find(int announceId)
{
    for (auto& row : DataModel::PlayerCacheInstance().PlayerAnnounceEntities())
    {
        if (row.AnnounceId == announceId)
        {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

void AnnounceService::Initialize()
{
    auto& rows = DataModel::PlayerCacheInstance().PlayerAnnounceEntities();
    bool added = false;
    for (const auto& master : DataModel::OutgameCacheInstance().Entities<AnnounceEntity>())
    {
        // The search also sees rows added earlier in this loop, so an id repeated in master data
        // gets one row.
        if (!Find(master.AnnounceId))
        {
            PlayerAnnounce row;
            // Taken anew for each row, after the previous one has joined the list.
            row.PrimaryIndex = NextPrimaryIndex(rows);
            row.AnnounceId = master.AnnounceId;
            row.IsRead = false;
            rows.push_back(row);
            added = true;
        }
    }
    if (added)
    {
        DataModel::PlayerCacheInstance().SavePlayerAnnounceEntities();
    }
}

int AnnounceService::UnreadCount(std::int64_t now)
{
    int unread = 0;
    for (const auto& master : DataModel::OutgameCacheInstance().Entities<AnnounceEntity>())
    {
        if (TimeText::IsWithin(master.StartDate, master.EndDate, now) && !IsRead(master.AnnounceId))
        {
            ++unread;
        }
    }
    return unread;
}

std::vector<AnnounceEntity> AnnounceService::Running(std::int64_t now)
{
    std::vector<AnnounceEntity> running;
    for (const auto& master : DataModel::OutgameCacheInstance().Entities<AnnounceEntity>())
    {
        if (TimeText::IsWithin(master.StartDate, master.EndDate, now))
        {
            running.push_back(master);
        }
    }
    return running;
}

bool AnnounceService::IsRead(int announceId)
{
    const auto* row = Find(announceId);
    return row && row->IsRead;
}

void AnnounceService::MarkRead(int announceId)
{
    Initialize();
    // An id found neither in master data nor among the rows changes nothing here.
    if (auto* row = Find(announceId))
    {
        row->IsRead = true;
        DataModel::PlayerCacheInstance().SavePlayerAnnounceEntities();
    }
}

} // namespace Tessel
