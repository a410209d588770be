#include "delivery/Bundle/StreamingBundle.h"

#include "engine/Files/Paths.h"

namespace Courier
{

StreamingBundle::StreamingBundle(std::shared_ptr<IStreamingBundleContext> context)
    : CryptableBundle(std::move(context), Engine::Paths::PackagePath().string())
{
}

} // namespace Courier
