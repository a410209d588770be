#pragma once

#include "data/MasterTables.h"

#include <string>

namespace Tessel
{

// How a gacha item is shown: its name (a character's skin name or a furniture's name from
// master data; the type and ids for an item master data does not name), its picture and its
// rarity.
struct GachaItemName
{
    static std::string Of(const Gacha::PatternEntity& item);
    // "Sprite/Fluffer/fluffer_01" for character 1, "Sprite/Furniture/furniture_02" for furniture
    // 2; empty for any other item.
    static std::string PicturePath(const Gacha::PatternEntity& item);
    // A character's rarity as stars ("★★"); empty for furniture and unknown items.
    static std::string Rarity(const Gacha::PatternEntity& item);
};

} // namespace Tessel
