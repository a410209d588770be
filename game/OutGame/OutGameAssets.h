#pragma once

#include "engine/Assets/Texture2D.h"
#include "engine/Math/Color.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/Image.h"

#include <memory>
#include <string>

namespace Tessel
{

// The pictures and sounds of the out-game screens, through the locator's resource provider and
// audio mixer. A missing asset (content not downloaded yet, an asset the content lacks) logs a
// warning and the screen goes on: a picture becomes a plain rectangle of its colour, a sound is
// not played. Main thread only.
class OutGameAssets
{
public:
    static constexpr const char* MusicGroup = "BGM";
    static constexpr const char* SoundEffectGroup = "SE";
    static constexpr const char* ButtonSound = "Audio/SE/se_button";

    // The sprite bound to the scene, or empty (logged).
    static std::shared_ptr<Engine::Texture2D> LoadSprite(const std::string& path,
                                                         const std::string& sceneName);
    // An image of the sprite on the object; the colour fills it when the sprite is missing.
    static std::shared_ptr<Engine::Image> AddSprite(const std::shared_ptr<Engine::GameObject>& object,
                                                    const std::string& path, const std::string& sceneName,
                                                    Engine::Color fallback);
    // Loops the music on the music group, bound to the scene.
    static void PlayMusic(const std::string& path);
    // Plays a sound effect once, bound to the scene.
    static void PlaySound(const std::string& path);
};

} // namespace Tessel
