#pragma once

#include <cstdint>

namespace Tessel
{

// The player services in the order the start-up sequence brings them up. Each creates the
// player's records it needs when they are missing; all read the caches, so the player cache must
// be loaded first (and master data synchronised for InitializePlayerServices). Main thread only.
class GameServices
{
public:
    // Before the master-data synchronisation: the version and player-info services (the
    // player-account service needs none: its record is made at the first sign-in).
    static void InitializeAccountServices();
    // After it: option, heart, equipped characters, tutorial, announcements and the gift box's
    // compensations, in this order. Characters and gifts are given at now.
    static void InitializePlayerServices(std::int64_t now);
};

} // namespace Tessel
