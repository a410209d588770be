#pragma once

#include "data/MasterTables.h"

#include <optional>
#include <string>
#include <vector>

namespace Tessel
{

// A gacha play whose coin spend was sent to the game server and has not been settled: its
// outcome is unknown (every attempt failed without a definite answer), or the spend went
// through and the draw is not written yet. Kept in the encrypted player preferences, so that a
// tampered record does not read back, with what the spend's request needs to be sent again
// unchanged under its request id, and the drawn items the spend paid for. Main thread only.
struct PendingGachaSpend
{
    std::string RequestId;
    int GachaId = 0;
    int DetailId = 0;
    int SpendPaid = 0;
    int SpendFree = 0;
    std::vector<Gacha::PatternEntity> Items;

    // The kept play; nullopt when none is pending (or its record does not read back).
    static std::optional<PendingGachaSpend> Load();
    // Keeps this play and saves the preferences.
    void Save() const;
    // Forgets the kept play and saves.
    static void Clear();
};

} // namespace Tessel
