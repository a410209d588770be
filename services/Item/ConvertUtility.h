#pragma once

#include "services/Item/ItemType.h"

#include <string>
#include <string_view>

namespace Tessel
{

// Conversions of the texts that master data stores.
class ConvertUtility
{
public:
    // An item-type name ("Fluffer") or number as written in master data; None for any other text.
    static ItemType Str2ItemType(std::string_view text);
    static std::string ItemType2Str(ItemType type);
};

} // namespace Tessel
