#pragma once

#include <cstdint>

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
    // Marks the announcement read and saves.
    static void MarkRead(int announceId);
};

} // namespace Tessel
