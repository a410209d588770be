#include "delivery/Catalog/ContentCatalog.h"

#include <nlohmann/json.hpp>

#include <limits>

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
