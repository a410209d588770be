#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine
{

// The project's named layers (0 to 31) and masks of them. The names are fixed for the
// project: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5 and the
// game's "Popup" 8.
class LayerMask
{
public:
    static constexpr int Everything = ~0;
    static constexpr int Nothing = 0;

    // The layer's number, or -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(int mask, int layer)
    {
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
};

} // namespace Engine
