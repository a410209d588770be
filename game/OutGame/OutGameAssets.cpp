/*
 * Gives the out-game screens their pictures and audio by resolving the resource provider and the
 * mixer from the locator on each call, so nothing is cached here. AddSprite builds on LoadSprite
 * and picks the fallback colour when that returns empty. No failure of the provider reaches the
 * caller as a std::exception, and a locator without a mixer makes the play calls do nothing.
 */
#include "game/OutGame/OutGameAssets.h"

#include "shared/Audio/IAudioMixerOperator.h"
#include "shared/Resource/Provider/IResourceProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Log/Log.h"

#include <exception>

namespace Tessel
{

namespace
{
using Shared::Utility::Locator;

std::shared_ptr<Shared::Audio::IAudioMixerOperator> Mixer()
{
    return Locator::Instance()->Resolve<Shared::Audio::IAudioMixerOperator>();
}
} // namespace

std::shared_ptr<Engine::Texture2D> OutGameAssets::LoadSprite(const std::string& path,
                                                             const std::string& sceneName)
{
    std::shared_ptr<Engine::Texture2D> sprite;
    if (auto provider =
            Locator::Instance()->Resolve<Shared::Utility::Resource::Provider::IResourceProvider>())
    {
        try
        {
            sprite = provider->LoadOnScene<Engine::Texture2D>(path, sceneName);
        }
        catch (const std::exception& error)
        {
            // The catch leaves the sprite empty, so a load that throws logs two warnings: this one
            // with the cause, then the general one below.
            Engine::Log::Warning("Sprite " + path + " failed to load: " + error.what());
        }
    }
    if (!sprite)
    {
        Engine::Log::Warning("Sprite " + path + " is missing; drawn as a plain rectangle");
    }
    return sprite;
}

std::shared_ptr<Engine::Image> OutGameAssets::AddSprite(const std::shared_ptr<Engine::GameObject>& object,
                                                        const std::string& path, const std::string& sceneName,
                                                        Engine::Color fallback)
{
    auto image = object->AddComponent<Engine::Image>();
    if (auto sprite = LoadSprite(path, sceneName))
    {
        image->SetSprite(std::move(sprite));
    }
    else
    {
        // The colour is set only here; with a sprite the image keeps its own colour, so the
        // picture is not tinted by the fallback.
        image->SetColor(fallback);
    }
    return image;
}

void OutGameAssets::PlayMusic(const std::string& path)
{
    if (auto mixer = Mixer())
    {
        mixer->Play(MusicGroup, path, true, true);
    }
}

void OutGameAssets::PlaySound(const std::string& path)
{
    if (auto mixer = Mixer())
    {
        mixer->PlayOneShot(SoundEffectGroup, path, true);
    }
}

} // namespace Tessel
