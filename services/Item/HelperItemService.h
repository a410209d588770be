#pragma once

namespace Tessel
{

// The helper items used inside a stage (master `helper_item`, counts in player_helper_item).
// Main thread only.
class HelperItemService
{
public:
    static int Amount(int itemId);
    // Adds and saves.
    static void Add(int itemId, int amount);
    // Uses one and saves; false, changing nothing, when the player holds none.
    static bool Use(int itemId);
};

} // namespace Tessel
