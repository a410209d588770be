#pragma once

#include "engine/Streams/Observable.h"
#include "engine/Tasks/Task.h"

namespace Tessel
{

// The player's coins as the game server last answered them: paid coins (bought in the store) and
// free coins (earned in the game). The server keeps the balances; every currency call of the
// services publishes the balances of its answer here, so the screens show them without asking.
// Main thread only; the stream emits inside the call that changes it.
class CoinBalance
{
public:
    struct Coins
    {
        int Paid = 0;
        int Free = 0;
        // Whether the server has answered since the start.
        bool IsKnown = false;
        bool operator==(const Coins&) const = default;
    };

    static Engine::Observable<Coins> Balance();
    static Coins Current();
    static void Set(int paid, int free);
    // Asks the server (FetchUserInformation) and publishes its answer; a failure is rethrown and
    // the last balances stay.
    static Engine::Task<Coins> Refresh();
    // Forgets the balances (the account changed, as after a data migration).
    static void Reset();
};

} // namespace Tessel
