/*
 * Looks layers up in a small fixed table, by name or by number, and builds bit masks from names.
 */
#include "engine/Scenes/LayerMask.h"

#include <array>
#include <utility>

namespace Engine
{

namespace
{
constexpr std::array<std::pair<int, std::string_view>, 6> NamedLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Popup"},
}};
} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    for (const auto& [layer, layerName] : NamedLayers)
    {
        if (layerName == name)
        {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    for (const auto& [number, name] : NamedLayers)
    {
        if (number == layer)
        {
            return std::string(name);
        }
    }
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    int mask = 0;
    for (auto name : names)
    {
        // Unknown names give -1 and must be skipped, as shifting by a negative count is undefined.
        if (auto layer = NameToLayer(name); layer >= 0)
        {
            // Bit n stands for layer n: "Default" and "UI" give 1 | 32 = 33.
            mask |= 1 << layer;
        }
    }
    return mask;
}

} // namespace Engine
