#pragma once

#include "game/Popups/MessagePopup.h"

#include "engine/Scenes/FindObjects.h"

#include "services/tests/support/ServiceFixture.h"

#include "app/SceneStarter.h"
#include "shared/UI/PopupProvider.h"
#include "shared/Resource/Provider/ResourceProvider.h"

#include <memory>
#include <string>

namespace Tessel::Testing
{

// Takes the context a screen connected its scene with.
template <typename TContext> class ContextRecorder final : public ZQ::SceneLoom::SceneStarter<TContext>
{
};

// The services over the sample master data (ServiceFixture) with what the out-game screens use
// beside them: the scene connector, the popup layer with the game's templates and a resource
// provider of the built-in resources, and a "Screen" scene the screen under test is built in.
// The map, gacha, title and in-game scenes are registered as empty scenes that record the
// context they are opened with.
class OutGameFixture : public ServiceFixture
{
protected:
    OutGameFixture();
    ~OutGameFixture() override;

    // The active scene's name after the scene change of the next frames.
    std::string ActiveSceneAfterFrames(int frames = 3);
    // Presses the pointer at the centre of the active object of the name, as a player would;
    // false when there is none.
    bool Click(const std::string& objectName);
    // The text of the active object of the name ("" when there is none).
    std::string TextOf(const std::string& objectName);
    // The text of a button's label (the first text under the object).
    std::string LabelOf(const std::string& objectName);
    // The active object of the name, or empty.
    static std::shared_ptr<Engine::GameObject> Find(const std::string& objectName);
    // The open popup of the type, or empty.
    template <typename T> std::shared_ptr<T> OpenPopup() const
    {
        for (const auto& popup : Engine::FindObjectsByType<T>())
        {
            if (!popup->IsClosed())
            {
                return popup;
            }
        }
        return nullptr;
    }
    // The message popup open on top, or empty.
    std::shared_ptr<MessagePopup> OpenMessage() const { return OpenPopup<MessagePopup>(); }

    std::shared_ptr<Shared::Utility::Resource::Provider::ResourceProvider> provider =
        Shared::Utility::Resource::Provider::ResourceProvider::Instance();
    std::shared_ptr<Shared::UI::PopupProvider> popups = Shared::UI::PopupProvider::Instance();
};

} // namespace Tessel::Testing
