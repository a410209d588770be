#pragma once

#include "data/MasterTables.h"

#include <cstdint>
#include <vector>

namespace Tessel
{

// The announcements of master data (table `announce`) and which of them the player has read
// (player_announce). Main thread only.
class AnnounceService
{
public:
    // Adds an unread row for every announcement the player has no row for; saves when it added
    // one.
    static void Initialize();
    // Announcements running at now that the player has not read.
    static int UnreadCount(std::int64_t now);
    // The announcements running at now, in table order.
    static std::vector<AnnounceEntity> Running(std::int64_t now);
    static bool IsRead(int announceId);
    // Marks the announcement read and saves.
    static void MarkRead(int announceId);
};

} // namespace Tessel
