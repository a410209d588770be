#pragma once

#include "services/Reward/Reward.h"

#include <cstdint>
#include <stdexcept>

namespace Tessel
{

// A reward that cannot be handed out on the device: coins (kept on the game server), an unknown
// kind, a negative amount, an item master data does not hold.
class RewardException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Hands rewards to the player. Main thread only.
class RewardService
{
public:
    // Hands the reward out at now and saves what it changed: money, salads and chance points
    // into their counts, boost and helper items by id, hearts (AddHeartException past the
    // maximum or while hearts are unlimited), an unlimited-heart item (its minutes, times the
    // value), a character or a piece of furniture. Throws RewardException, changing nothing, for
    // a reward it cannot hand out.
    static void Grant(const Reward& reward, std::int64_t now);
};

} // namespace Tessel
