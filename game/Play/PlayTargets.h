#pragma once

#include "engine/Math/Vector2.h"
#include "engine/Scenes/GameObject.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Tessel
{

// What a play script looks for on screen.
struct PlayTargets
{
    // The first active object of the name.
    static std::shared_ptr<Engine::GameObject> FindActive(std::string_view name);
    // Where to press the named button: the centre of its screen rectangle, when the button is
    // active and interactable and nothing else catches the pointer there first.
    static std::optional<Engine::Vector2> PressPoint(std::string_view name);
    // Whether a text of the named active object, or of an active part of it, holds the words.
    static bool ShowsText(std::string_view name, std::string_view words);
    // The name of the active scene once its starter built its content; empty while it is still
    // starting. Throws std::runtime_error with the reason when the scene's start failed.
    static std::string StartedScene();
    // The title and message of an open error or maintenance popup, which a script does not
    // press through; empty when none is open.
    static std::string ShownError();
};

} // namespace Tessel
