/*
 * Answers a play script's questions about the running game by searching the live scenes on each
 * call; nothing is remembered between calls. Names are resolved through FindActive, which both the
 * press point and the text search build on. Scene progress and error popups are found by component
 * type instead, and a failed scene start is the one finding reported by an exception.
 */
#include "game/Play/PlayTargets.h"

#include "game/Popups/MessagePopup.h"
#include "game/Scenes/ISceneStartReport.h"
#include "game/Title/TitleSceneStarter.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/FindObjects.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <stdexcept>

namespace Tessel
{

// Objects are reached through their active components, so one with several components may come up
// more than once. Returning false from the visitor ends the search at the first match; with
// duplicate names the visiting order decides.
std::shared_ptr<Engine::GameObject> PlayTargets::FindActive(std::string_view name)
{
    std::shared_ptr<Engine::GameObject> found;
    Engine::detail::VisitActiveComponents(
        [&](const std::shared_ptr<Engine::Component>& component)
        {
            auto object = component->GameObject();
            if (object && object->Name() == name)
            {
                found = std::move(object);
            }
            return !found;
        });
    return found;
}

std::optional<Engine::Vector2> PlayTargets::PressPoint(std::string_view name)
{
    auto object = FindActive(name);
    if (!object)
    {
        return std::nullopt;
    }
    // An object without a Button is still accepted, which lets a type step click an input field by
    // the same route.
    auto button = object->GetComponent<Engine::Button>();
    if (button && !button->Interactable())
    {
        return std::nullopt;
    }
    const auto centre = Engine::ScreenRectOf(*object).Center();
    // The pointer lands on the button itself or on one of its parts (its label).
    for (auto hit = Engine::EventSystem::RaycastAt(centre); hit; hit = hit->Parent())
    {
        if (hit == object)
        {
            return centre;
        }
    }
    // Either nothing was hit or the hit lies outside the object, as when a popup covers it:
    // climbing from the popup's parts reaches the root without meeting the object.
    return std::nullopt;
}

namespace
{
// Searches depth first. An inactive object hides its whole subtree, and the words may stand
// anywhere inside a text, so "12" is also found in "312".
bool HierarchyShowsText(const Engine::GameObject& object, std::string_view words)
{
    if (!object.ActiveInHierarchy())
    {
        return false;
    }
    for (const auto& text : object.GetComponents<Engine::Text>())
    {
        if (text->GetText().find(words) != std::string::npos)
        {
            return true;
        }
    }
    for (const auto& child : object.Children())
    {
        if (HierarchyShowsText(*child, words))
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool PlayTargets::ShowsText(std::string_view name, std::string_view words)
{
    auto object = FindActive(name);
    return object && HierarchyShowsText(*object, words);
}

std::string PlayTargets::StartedScene()
{
    const auto active = Engine::SceneManager::GetActiveScene();
    bool isBuilt = true;
    for (const auto& report : Engine::FindObjectsByType<ISceneStartReport>())
    {
        // Tested before the scene filter, so a failed start is thrown even when its report belongs
        // to a scene other than the active one.
        if (report->Failure())
        {
            throw std::runtime_error("the scene's start failed: " +
                                     Engine::DescribeException(report->Failure()));
        }
        auto component = std::dynamic_pointer_cast<Engine::Component>(report);
        if (!component || component->GameObject()->GetScene() != active)
        {
            continue;
        }
        // The title never reports content of its own (the start-up is past it once a later
        // scene does); it has started once its launch is over and its start button shows.
        auto title = std::dynamic_pointer_cast<TitleSceneStarter>(report);
        if (title ? title->CurrentStep() == TitleSceneStarter::Step::WaitingForLaunch
                  : !report->IsContentBuilt())
        {
            // The loop goes on after this, because a later report may still hold a failure that
            // has to be thrown.
            isBuilt = false;
        }
    }
    // A loaded scene without any report of its own counts as built, since nothing cleared the
    // flag.
    return isBuilt && active.IsLoaded() ? active.Name() : std::string();
}

std::string PlayTargets::ShownError()
{
    for (const auto& popup : Engine::FindObjectsByType<MessagePopup>())
    {
        const auto kind = popup->PopupKind();
        if (!popup->IsClosed() &&
            (kind == MessagePopup::Kind::Error || kind == MessagePopup::Kind::Maintenance))
        {
            // The separator keeps the result from being empty even for a popup with blank texts,
            // so the caller's test for empty still sees the error. Popups of other kinds are
            // passed over and left to the answering buttons.
            return popup->Title() + ": " + popup->Message();
        }
    }
    return {};
}

} // namespace Tessel
