#pragma once

#include "services/Reward/Reward.h"

#include "engine/Tasks/Task.h"

#include <cstdint>
#include <string_view>

namespace Tessel
{

// The debug menu's changes to the player, each made through the service the screens use (so
// the records, the published values and the action logs agree, and the next save keeps it).
// Refusals throw std::invalid_argument, or the service's own exception, with nothing changed.
// Main thread only.
class DebugPlayerTools
{
public:
    // Hearts to count: spent or given back one interval at a time (HeartService), 0 to MaxHeart;
    // refused while hearts are infinite.
    static void SetHearts(int count, std::int64_t now);
    // Money held (ItemService).
    static void SetMoney(int amount);
    // Free coins on the game server: the difference to the balance the server answers
    // (CoinBalance) is granted there (free-currency grant "debug-…") or spent (CoinSpend, route
    // "debug"), and the new balances are published, so the server, the balance header and the
    // game agree. Completes with the free balance the server answered.
    static Engine::Task<int> SetFreeCoins(int amount, std::int64_t now);
    // "Type id1 id2 value" (ItemType names, ids as master data writes them, e.g. "BoostItem 1 0 5",
    // "Fluffer 3 1 1", "InfiniteHeart 1 0 1"), for RewardService::Grant.
    static Reward ParseItem(std::string_view text);
    // Every character of master data the player does not hold yet; answers how many were added.
    static int GrantAllFluffers(std::int64_t now);
    // Records the stage cleared with its gold score (StageService, as a finished run does).
    static void ClearStage(int stageId);
    // Clears every stage before it in master data order, so the map opens it.
    static void UnlockStage(int stageId);
    // Empties every player table (the account included: the next start registers anew) and
    // the migration preferences, and reads the empty player cache back. Master data stays.
    static void ResetPlayerData();
};

} // namespace Tessel
