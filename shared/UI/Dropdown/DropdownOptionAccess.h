#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace Shared::UI::Dropdown::detail
{

// Reads an option value's id and title whether it is held by value or by pointer.
template <typename TData> const auto& Option(const TData& data)
{
    if constexpr (std::is_pointer_v<TData> || requires { data.get(); })
    {
        return *data;
    }
    else
    {
        return data;
    }
}

template <typename TData> bool HasOption(const TData& data)
{
    if constexpr (std::is_pointer_v<TData> || requires { data.get(); })
    {
        return data != nullptr;
    }
    else
    {
        return true;
    }
}

} // namespace Shared::UI::Dropdown::detail
