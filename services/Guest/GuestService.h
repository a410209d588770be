#pragma once

namespace Tessel
{

// The visiting characters' records: the normal guest (player_normal_guest) and the special guest
// (player_special_guest). Main thread only.
class GuestService
{
public:
    // Creates the normal-guest record when there is none (no visit yet).
    static void InitializeNormalGuest();
    // Creates the special-guest record when there is none (no visit yet).
    static void InitializeSpecialGuest();
};

} // namespace Tessel
