#pragma once

#include "data/MasterTables.h"

#include <string>

namespace Tessel
{

// The name a gacha item is shown with: a character's skin name or a furniture's name from
// master data; the type and ids for an item master data does not name.
struct GachaItemName
{
    static std::string Of(const Gacha::PatternEntity& item);
};

} // namespace Tessel
