#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel::DevServer
{

// What the server sells and gives away: the paid-currency amount of each store product,
// and the free-currency gifts that every account may receive once; and the key of the
// development store whose signature a receipt must carry (none checked while it is empty).
class Catalog
{
public:
    // A small built-in table for running without a file.
    static Catalog Default();
    // Reads {"products": {"ID": AMOUNT, ...}, "gifts": {"ID": AMOUNT, ...}}; both members are
    // optional, every amount a positive integer. A malformed file is an error naming it.
    static Catalog LoadFile(const std::filesystem::path& file);

    std::optional<std::int64_t> ProductAmount(std::string_view productId) const;
    std::optional<std::int64_t> GiftAmount(std::string_view giftId) const;

    const std::string& StoreKey() const { return _storeKey; }
    void SetStoreKey(std::string storeKey) { _storeKey = std::move(storeKey); }

private:
    std::map<std::string, std::int64_t, std::less<>> _products;
    std::map<std::string, std::int64_t, std::less<>> _gifts;
    std::string _storeKey;
};

} // namespace Tessel::DevServer
