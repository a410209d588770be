/*
 * Builds the two id-to-amount tables of a catalog, from fixed values or from a JSON file, and
 * answers lookups in them. Loading runs ReadTable once per table and throws on the first bad
 * entry, so a caller gets a complete catalog or an exception. An unknown id comes back from a
 * lookup as an empty optional.
 */
#include "tools/devserver/Catalog.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Tessel::DevServer
{

namespace
{
std::optional<std::int64_t> Find(const std::map<std::string, std::int64_t, std::less<>>& table,
                                 std::string_view id)
{
    // The maps compare with std::less<>, so the string_view is looked up directly, without a
    // temporary std::string.
    auto found = table.find(id);
    return found == table.end() ? std::nullopt : std::optional(found->second);
}

void ReadTable(const nlohmann::json& document, const char* member,
               std::map<std::string, std::int64_t, std::less<>>& table, const std::filesystem::path& file)
{
    if (!document.contains(member))
    {
        // A missing table is no error and leaves the map empty.
        return;
    }
    const auto& entries = document.at(member);
    if (!entries.is_object())
    {
        throw std::runtime_error(fmt::format("catalog {}: \"{}\" must be an object", file.string(), member));
    }
    for (const auto& [id, amount] : entries.items())
    {
        // The type is tested before get, which would throw the library's own error for a string.
        // 100.0 is refused too, since it parses as a float.
        if (!amount.is_number_integer() || amount.get<std::int64_t>() <= 0)
        {
            throw std::runtime_error(fmt::format("catalog {}: \"{}\" of \"{}\" must be a positive integer",
                                                 file.string(), id, member));
        }
        table[id] = amount.get<std::int64_t>();
    }
}
} // namespace

Catalog Catalog::Default()
{
    Catalog catalog;
    catalog._products = {{"gem_100", 100}, {"gem_550", 550}, {"gem_1200", 1200}};
    catalog._gifts = {{"welcome", 100}, {"compensation", 50}};
    return catalog;
}

Catalog Catalog::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
    {
        throw std::runtime_error(fmt::format("cannot read catalog {}", file.string()));
    }
    // With exceptions off, a syntax error gives a discarded value, which the object test below
    // refuses.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object())
    {
        throw std::runtime_error(fmt::format("catalog {} must hold a JSON object", file.string()));
    }
    Catalog catalog;
    ReadTable(document, "products", catalog._products, file);
    ReadTable(document, "gifts", catalog._gifts, file);
    return catalog;
}

std::optional<std::int64_t> Catalog::ProductAmount(std::string_view productId) const
{
    return Find(_products, productId);
}

std::optional<std::int64_t> Catalog::GiftAmount(std::string_view giftId) const
{
    return Find(_gifts, giftId);
}

} // namespace Tessel::DevServer
