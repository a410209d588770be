#pragma once

#include "services/Reward/Reward.h"

#include <string>

namespace Tessel
{

// How the screens name a reward: "ハート ×2", "ゴールド ×100" (the currencies by their one name),
// an item, character or furniture by its master-data name. Main thread only.
struct RewardText
{
    static std::string Of(const Reward& reward);
};

} // namespace Tessel
