#pragma once

#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <random>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Shared::Extension
{

template <typename T>
struct EnumEntry
{
    T value;
    std::string_view name;
};

// The declared values of an enum, in declaration order. Each enum that needs names,
// parsing or counting specialises this next to its declaration:
//   template <> struct EnumValues<Color> {
//       static constexpr std::array<EnumEntry<Color>, 2> Entries{{{Color::Red, "Red"}, {Color::Blue, "Blue"}}};
//   };
template <typename T>
struct EnumValues;

template <typename T>
concept DeclaredEnum = std::is_enum_v<T> && requires { EnumValues<T>::Entries; };

struct EnumExt
{
    template <DeclaredEnum T>
    static constexpr int GetLength()
    {
        return static_cast<int>(EnumValues<T>::Entries.size());
    }

    template <DeclaredEnum T>
    static constexpr bool IsDefined(T value)
    {
        for (const auto& entry : EnumValues<T>::Entries)
        {
            if (entry.value == value)
            {
                return true;
            }
        }
        return false;
    }

    // The declared name, or empty for a value that is not declared.
    template <DeclaredEnum T>
    static constexpr std::string_view GetName(T value)
    {
        for (const auto& entry : EnumValues<T>::Entries)
        {
            if (entry.value == value)
            {
                return entry.name;
            }
        }
        return {};
    }

    // Each declared value gets a random key from this class's own generator (seeded by the
    // clock on first use); the value with the smallest key wins, ties in declaration order.
    template <DeclaredEnum T>
    static T Random()
    {
        const auto& entries = EnumValues<T>::Entries;
        std::optional<std::pair<unsigned, T>> best;
        std::uniform_int_distribution<unsigned> keys(0, 0x7FFFFFFE);
        for (const auto& entry : entries)
        {
            auto key = keys(Generator());
            if (!best || key < best->first)
            {
                best = std::pair{key, entry.value};
            }
        }
        return best ? best->second : T{};
    }

    // True when text is a declared name, or an integer (surrounding spaces allowed) whose
    // value is declared; the value is stored in result.
    template <DeclaredEnum T>
    static bool TryParse(std::string_view text, T& result)
    {
        while (!text.empty() && text.front() == ' ')
        {
            text.remove_prefix(1);
        }
        while (!text.empty() && text.back() == ' ')
        {
            text.remove_suffix(1);
        }
        for (const auto& entry : EnumValues<T>::Entries)
        {
            if (entry.name == text)
            {
                result = entry.value;
                return true;
            }
        }
        std::underlying_type_t<T> number{};
        if (!text.empty() && text.front() == '+')
        {
            text.remove_prefix(1);
        }
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
        {
            return false;
        }
        auto value = static_cast<T>(number);
        if (!IsDefined(value))
        {
            return false;
        }
        result = value;
        return true;
    }

private:
    static std::mt19937& Generator()
    {
        static std::mt19937 generator(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return generator;
    }
};

} // namespace Shared::Extension
