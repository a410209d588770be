#include "services/Item/ConvertUtility.h"

namespace Tessel
{

ItemType ConvertUtility::Str2ItemType(std::string_view text)
{
    auto type = ItemType::None;
    return Shared::Extension::EnumExt::TryParse(text, type) ? type : ItemType::None;
}

std::string ConvertUtility::ItemType2Str(ItemType type)
{
    auto name = Shared::Extension::EnumExt::GetName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

} // namespace Tessel
