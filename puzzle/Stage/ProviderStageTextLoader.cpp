/*
 * Builds a closure that owns its provider reference and scene name, so it can outlive the call
 * that made it.
 */
#include "puzzle/Stage/ProviderStageTextLoader.h"

#include "engine/Assets/TextAsset.h"

#include <filesystem>

namespace Tessel
{

StageTextLoader
ProviderStageTextLoader(std::shared_ptr<Shared::Utility::Resource::Provider::IResourceProvider> provider,
                        std::string bindSceneName)
{
    return [provider = std::move(provider),
            scene = std::move(bindSceneName)](const std::string& assetPath) -> std::optional<std::string>
    {
        // Logical asset paths carry no file extension; stage paths from master data do.
        auto logicalPath = std::filesystem::path(assetPath).replace_extension().generic_string();
        // A request for "Json/a.json" arrives here as "Json/a"; the folder part stays.
        auto asset = provider->LoadOnScene<Engine::TextAsset>(logicalPath, scene);
        if (!asset)
        {
            // StageJsonReader turns this into a log entry and an empty file.
            return std::nullopt;
        }
        return asset->Text();
    };
}

} // namespace Tessel
