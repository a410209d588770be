#pragma once

#include "data/MasterTables.h"
#include "services/Gacha/GachaResultCode.h"
#include "services/Item/ItemType.h"

#include <exception>
#include <vector>

namespace Tessel
{

// One item a gacha play handed out.
struct GachaReward
{
    Gacha::PatternEntity Item;
    ItemType Type = ItemType::None;
    // The player did not have it before this play.
    bool IsNew = false;
};

// The end of a gacha play: Success with the rewards, or another code with nothing handed out;
// Error holds the failure behind the code when there was one (a refused or failed server call,
// a failed write).
struct GachaPlayResultData
{
    Gacha::ResultCode Code = Gacha::ResultCode::Fail;
    std::vector<GachaReward> Rewards;
    std::exception_ptr Error;
};

} // namespace Tessel
