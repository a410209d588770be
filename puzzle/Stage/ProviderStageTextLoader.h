#pragma once

#include "puzzle/Stage/StageJsonReader.h"

#include "shared/Resource/Provider/IResourceProvider.h"

#include <memory>
#include <string>

namespace Tessel
{

// The puzzle scene's way to its stage files: each one is loaded as a text asset through the
// resource provider and bound to the given scene, so it is released when that scene unloads.
// The file's extension is dropped (logical asset paths have none); a path the provider
// cannot find reads as missing.
StageTextLoader ProviderStageTextLoader(std::shared_ptr<Shared::Utility::Resource::Provider::IResourceProvider> provider,
                                        std::string bindSceneName);

} // namespace Tessel
