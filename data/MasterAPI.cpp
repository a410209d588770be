/*
 * Builds master file addresses by plain joining of a base URL, a name and a suffix; the base is
 * checked once, at construction, so a bad setting throws there.
 */
#include "data/MasterAPI.h"

#include "data/MasterDataException.h"
#include "engine/Files/Settings.h"

namespace Tessel
{

MasterAPI::MasterAPI() : MasterAPI(Engine::Settings::Instance().GetString("master.baseUrl", DefaultBaseUrl))
{
}

MasterAPI::MasterAPI(std::string baseUrl) : _baseUrl(std::move(baseUrl))
{
    const bool isWeb = _baseUrl.starts_with("http://") || _baseUrl.starts_with("https://");
    if (!isWeb || !_baseUrl.ends_with('/'))
    {
        throw MasterDataException("the master base URL must be an http or https address ending in \"/\": " +
                                  _baseUrl);
    }
}

std::string MasterAPI::GetMasterUrl(std::string_view name) const
{
    // No separator is added: the constructor already required the ending slash.
    return _baseUrl + std::string(name) + std::string(FileSuffix);
}

} // namespace Tessel
