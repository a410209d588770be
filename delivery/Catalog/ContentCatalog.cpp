#include "delivery/Catalog/ContentCatalog.h"

#include "delivery/CourierException.h"
#include "delivery/Store/StoreFile.h"
#include "delivery/Utility/OutsideText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>

namespace Courier
{

ContentCatalog ContentCatalog::FromJson(const std::string& text)
{
    auto json = nlohmann::json::parse(text);
    std::vector<ContentHeader> contents;
    for (const auto& header : json.at("_contentHeaders"))
    {
        contents.emplace_back(header.at("_assetPath").get<std::string>(),
                              header.at("_assetBundleName").get<std::string>());
    }
    std::vector<AssetBundleHeader> bundles;
    for (const auto& header : json.at("_assetBundleHeaders"))
    {
        const auto& size = header.at("_size");
        if (!size.is_number_unsigned() ||
            size.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
        {
            throw nlohmann::json::type_error::create(302, "\"_size\" is not a 32-bit unsigned number", &size);
        }
        bundles.emplace_back(header.at("_assetBundleName").get<std::string>(),
                             header.at("_hash").get<std::string>(), size.get<std::uint32_t>(),
                             header.at("_isStreamedSceneAssetBundle").get<bool>());
    }
    return ContentCatalog(contents, bundles);
}

void ContentCatalog::Validate(const std::vector<std::string>& reservedNames) const
{
    auto fail = [](const std::string& what, const std::string& name, const char* why)
    { throw CourierException(fmt::format("{} {} {}", what, OutsideText::Quoted(name), why)); };
    std::set<std::string> bundles;
    for (const auto& header : _assetBundleHeaders)
    {
        const auto& name = header.AssetBundleName();
        StoreFile::Resolve("/", name);
        if (!bundles.insert(name).second)
        {
            fail("bundle", name, "is listed twice");
        }
        if (std::find(reservedNames.begin(), reservedNames.end(), name) != reservedNames.end())
        {
            fail("bundle", name, "has the name of the source's catalog or manifest");
        }
        const auto& hash = header.Hash();
        if (hash.size() != 64 || hash.find_first_not_of("0123456789abcdef") != std::string::npos)
        {
            fail("bundle", name, "has no SHA-256 hash");
        }
    }
    // A name that is a folder of another ("a" and "a/b") could not be stored beside it.
    for (const auto& name : bundles)
    {
        auto inside = bundles.lower_bound(name + "/");
        if (inside != bundles.end() && inside->starts_with(name + "/"))
        {
            fail("bundle", name, "is also the folder of another bundle");
        }
    }
    std::set<std::string> paths;
    for (const auto& header : _contentHeaders)
    {
        if (header.AssetPath().empty())
        {
            fail("asset path", header.AssetPath(), "is empty");
        }
        if (!paths.insert(header.AssetPath()).second)
        {
            fail("asset path", header.AssetPath(), "is listed twice");
        }
        if (!bundles.contains(header.AssetBundleName()))
        {
            fail("asset path", header.AssetPath(), "names a bundle the catalog does not list");
        }
    }
}

std::string ContentCatalog::ToJson() const
{
    nlohmann::ordered_json contents = nlohmann::ordered_json::array();
    for (const auto& header : _contentHeaders)
    {
        contents.push_back(
            {{"_assetPath", header.AssetPath()}, {"_assetBundleName", header.AssetBundleName()}});
    }
    nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
    for (const auto& header : _assetBundleHeaders)
    {
        bundles.push_back({{"_assetBundleName", header.AssetBundleName()},
                           {"_hash", header.Hash()},
                           {"_size", header.Size()},
                           {"_isStreamedSceneAssetBundle", header.IsStreamedSceneAssetBundle()}});
    }
    return nlohmann::ordered_json{{"_contentHeaders", contents}, {"_assetBundleHeaders", bundles}}.dump();
}

std::string ContentCatalog::Decipher(std::vector<std::uint8_t>& bytes, IBundleCryptable& crypt)
{
    crypt.Decrypt(bytes, 0, bytes.size(), 0);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ContentCatalog::ToFile(IBundleCryptable& crypt) const
{
    auto text = ToJson();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    crypt.Encrypt(bytes, 0, bytes.size(), 0);
    return bytes;
}

} // namespace Courier
