#pragma once

#include "delivery/Catalog/AssetBundleHeader.h"
#include "delivery/Catalog/ContentHeader.h"
#include "delivery/Crypt/IBundleCryptable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Courier
{

// Which asset lives in which bundle, and each bundle's hash, size and kind, in the order of the
// file. The file is the JSON object {"_contentHeaders": [{"_assetPath", "_assetBundleName"}],
// "_assetBundleHeaders": [{"_assetBundleName", "_hash", "_size", "_isStreamedSceneAssetBundle"}]}
// as UTF-8, ciphered as one block from position 0.
class ContentCatalog
{
public:
    // The largest catalog file a source reads.
    static constexpr std::size_t MaxFileBytes = 64u << 20;

    ContentCatalog(const std::vector<ContentHeader>& contentHeaders,
                   const std::vector<AssetBundleHeader>& assetBundleHeaders)
        : _contentHeaders(contentHeaders), _assetBundleHeaders(assetBundleHeaders)
    {
    }

    const std::vector<ContentHeader>& ContentHeaders() const { return _contentHeaders; }
    const std::vector<AssetBundleHeader>& AssetBundleHeaders() const { return _assetBundleHeaders; }

    // Parses the JSON text. Throws nlohmann::json::exception for text that is not JSON of that
    // form (a "_size" outside 0..2^32-1 included).
    static ContentCatalog FromJson(const std::string& text);
    std::string ToJson() const;

    // Checks what an install relies on: every bundle name is a safe relative file name, listed
    // once, not one of the reserved names (the source's catalog and manifest) and not a folder
    // of another bundle; every bundle has a SHA-256 hash (64 lower-case hex digits); every asset
    // path is non-empty, listed once and names a listed bundle. Throws CourierException with
    // the first fault, its names quoted.
    void Validate(const std::vector<std::string>& reservedNames) const;

    // Deciphers the file's bytes in place from position 0 and decodes them to text.
    static std::string Decipher(std::vector<std::uint8_t>& bytes, IBundleCryptable& crypt);
    // The file form: the JSON text ciphered from position 0.
    std::vector<std::uint8_t> ToFile(IBundleCryptable& crypt) const;

private:
    std::vector<ContentHeader> _contentHeaders;
    std::vector<AssetBundleHeader> _assetBundleHeaders;
};

} // namespace Courier
