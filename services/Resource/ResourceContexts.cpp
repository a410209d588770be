#include "services/Resource/ResourceContexts.h"

#include "services/Resource/BundleCryptable.h"

#include "engine/Files/Settings.h"

namespace Tessel
{

CryptableResourceContext::CryptableResourceContext(std::string rootAlias, bool isCrypted)
    : _rootAlias(std::move(rootAlias)), _isCrypted(isCrypted), _crypt(std::make_shared<BundleCryptable>())
{
}

double RemoteResourceContext::ConnectTimeoutSeconds() const
{
    return Engine::Settings::Instance().GetDouble("delivery.connectTimeoutSeconds",
                                                  DefaultConnectTimeoutSeconds);
}

double RemoteResourceContext::StallTimeoutSeconds() const
{
    return Engine::Settings::Instance().GetDouble("delivery.stallTimeoutSeconds", DefaultStallTimeoutSeconds);
}

std::vector<std::shared_ptr<Courier::IBundleAssetContext>>
ResourceContexts::Create(std::shared_ptr<ResourceVersion> version)
{
    return {std::make_shared<BuiltInResourceContext>(), std::make_shared<StreamingResourceContext>(),
            std::make_shared<RemoteResourceContext>(AssetBundleAlias, true, version),
            std::make_shared<RemoteResourceContext>(RemoteRawBundleAlias, false, version)};
}

} // namespace Tessel
