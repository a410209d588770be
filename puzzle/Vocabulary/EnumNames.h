#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel
{

// One named value of an enumeration.
template <typename E> struct EnumEntry
{
    E value;
    std::string_view name;
};

// Each enumeration of the game specialises this with its table of names, in value order:
//   template <> struct EnumTraits<GoldType> { static constexpr std::array<EnumEntry<GoldType>, 5>
//   Entries{{...}}; };
template <typename E> struct EnumTraits;

// The name of a value, or its number when the value has no name.
template <typename E> std::string EnumName(E value)
{
    for (const auto& entry : EnumTraits<E>::Entries)
    {
        if (entry.value == value)
        {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(value));
}

template <typename E> bool IsDefinedEnum(E value)
{
    for (const auto& entry : EnumTraits<E>::Entries)
    {
        if (entry.value == value)
        {
            return true;
        }
    }
    return false;
}

// Parses an exact, case-sensitive name only; a number is no name.
template <typename E> std::optional<E> ParseEnumName(std::string_view text)
{
    for (const auto& entry : EnumTraits<E>::Entries)
    {
        if (entry.name == text)
        {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Parses an exact, case-sensitive name, or the decimal text of a defined value.
template <typename E> std::optional<E> ParseEnum(std::string_view text)
{
    if (auto named = ParseEnumName<E>(text))
    {
        return named;
    }
    int number = 0;
    auto begin = text.data();
    auto end = text.data() + text.size();
    auto [last, error] = std::from_chars(begin, end, number);
    if (text.empty() || error != std::errc() || last != end)
    {
        return std::nullopt;
    }
    auto value = static_cast<E>(number);
    if (!IsDefinedEnum(value))
    {
        return std::nullopt;
    }
    return value;
}

} // namespace Tessel
