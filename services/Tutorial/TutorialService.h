#pragma once

#include <string_view>

namespace Tessel
{

// The player's tutorial progress (player_tutorial), one row per tutorial key of master data
// (table `tutorial`). Main thread only.
class TutorialService
{
public:
    // Adds a not-completed row for every master tutorial key the player has no row for; saves
    // when it added one.
    static void Initialize();
    static bool IsCompleted(std::string_view tutorialKey);
    // Marks the key completed (adding its row when missing) and saves.
    static void Complete(std::string_view tutorialKey);
};

} // namespace Tessel
