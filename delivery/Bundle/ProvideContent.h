#pragma once

#include "engine/Bundles/AssetBundle.h"
#include "engine/Files/Stream.h"

#include <cstdint>
#include <memory>

namespace Courier
{

// One open bundle of a source: the engine's bundle, the stream it reads from (empty when the
// engine opened the file itself) and how many loads hold it, directly or as a dependency.
class ProvideContent
{
public:
    ProvideContent(std::shared_ptr<Engine::AssetBundle> assetBundle, std::shared_ptr<Engine::Stream> source,
                   std::uint32_t referenceCount)
        : _assetBundle(std::move(assetBundle)), _source(std::move(source)), _referenceCount(referenceCount)
    {
    }

    const std::shared_ptr<Engine::AssetBundle>& AssetBundle() const { return _assetBundle; }
    const std::shared_ptr<Engine::Stream>& Source() const { return _source; }
    std::uint32_t ReferenceCount() const { return _referenceCount; }
    void SetReferenceCount(std::uint32_t count) { _referenceCount = count; }

    // Closes the bundle with every object loaded from it, and its stream.
    void Close()
    {
        _assetBundle->Unload(true);
        _source.reset();
    }

private:
    std::shared_ptr<Engine::AssetBundle> _assetBundle;
    std::shared_ptr<Engine::Stream> _source;
    std::uint32_t _referenceCount;
};

} // namespace Courier
