#pragma once

#include "data/MasterFile.h"

#include <string>
#include <string_view>

namespace Tessel
{

// The addresses of the four master files: the master base URL (the content server's address and
// the release environment's folder, ending in a slash) + name + ".json.encrypted.zip".
class MasterAPI
{
public:
    // The base URL of the setting "master.baseUrl", else the development server's master folder.
    MasterAPI();
    // Throws MasterDataException when the base URL is not an http or https address ending in "/".
    explicit MasterAPI(std::string baseUrl);

    static constexpr std::string_view DefaultBaseUrl = "http://127.0.0.1:8080/content/master/";
    static constexpr std::string_view FileSuffix = ".json.encrypted.zip";

    std::string Version() const { return GetMasterUrl("version"); }
    std::string OutGame() const { return GetMasterUrl("outgame"); }
    std::string InGame() const { return GetMasterUrl("ingame"); }
    std::string Gacha() const { return GetMasterUrl("gacha"); }
    std::string Url(MasterFile file) const { return GetMasterUrl(MasterFileName(file)); }

    std::string GetMasterUrl(std::string_view name) const;
    const std::string& BaseUrl() const { return _baseUrl; }

private:
    std::string _baseUrl;
};

} // namespace Tessel
