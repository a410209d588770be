/*
 * Builds the consent library's two templates in code and registers each under the TemplatePath of
 * its manager class. For the popup canvas the registered function adds the manager to the root,
 * builds the canvas and a dim layer below it, then one panel per popup, and stores the popups, the
 * video player and the canvas in the manager's fields. Helpers shared by the popups create panels,
 * labels and buttons. Their texts start empty, and the popups' Init methods write them from the
 * master data.
 */
#include "shared/ATT/AttTemplates.h"

#include "shared/ATT/AttManager.h"
#include "shared/ATT/AttPopupManager.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/Resources.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/UiFactory.h"
#include "engine/Video/VideoPlayer.h"

#include <cstdint>

namespace ATT
{

namespace
{
using Engine::Color;
using Engine::UiFactory;
using Engine::Vector2;

// Used as an anchor, in fractions of the parent: {0.5f, 1} further down is the middle of the top
// edge and {0.5f, 0} the middle of the bottom edge.
constexpr Vector2 Center{0.5f, 0.5f};
constexpr Color Accept = Color::FromBytes(66, 133, 244);
constexpr Color Close = Color::FromBytes(200, 200, 200);

// Each clip bears the name of its state, so that a search by clip name, such as
// BaseAnimator::GetAnimLength, finds it under the state's name too.
std::shared_ptr<Engine::AnimatorController> PopupAnimations()
{
    return std::make_shared<Engine::AnimatorController>(
        "AttPopup", std::vector<Engine::AnimatorControllerLayer>{{"Base Layer",
                                                                  {{"Idle", {"Idle", 0, false}},
                                                                   {"Show", {"Show", 0.25f, false}},
                                                                   {"Hide", {"Hide", 0.2f, false}}}}});
}

// A short looping picture of a switch being turned off, as the how-to video.
std::shared_ptr<Engine::VideoClip> HowToVideo()
{
    constexpr int Width = 320;
    constexpr int Height = 180;
    constexpr int Frames = 8;
    std::vector<std::shared_ptr<Engine::Texture2D>> frames;
    for (int frame = 0; frame < Frames; ++frame)
    {
        // Four bytes a pixel make 320 * 180 * 4 = 230400 bytes. They start at 240, which leaves a
        // light grey wherever the track loop below does not write.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Width * Height * 4), 240);
        // The knob slides from the right (on) to the left (off) while the track turns grey.
        const int knob = 100 + (Frames - 1 - frame) * 60 / (Frames - 1);
        for (int y = 60; y < 120; ++y)
        {
            for (int x = 100; x < 220; ++x)
            {
                // The knob is 60 wide and its left edge goes from 160 in frame 0 to 100 in frame
                // 7, so it stays within the track's columns 100 to 219. In frame 3 the edge is at
                // 100 + 4 * 60 / 7 = 134.
                const bool onKnob = x >= knob && x < knob + 60;
                auto* pixel = &pixels[static_cast<std::size_t>((y * Width + x) * 4)];
                // Falls from 200 in frame 0 to 80 in frame 7, while red and blue stay at 60. The
                // multiplication has to come before the integer division: 4 / 7 alone would be 0,
                // but 120 * 4 / 7 gives 68 and so a green of 148 in frame 3.
                const std::uint8_t green =
                    static_cast<std::uint8_t>(80 + 120 * (Frames - 1 - frame) / (Frames - 1));
                pixel[0] = onKnob ? 255 : 60;
                pixel[1] = onKnob ? 255 : green;
                pixel[2] = onKnob ? 255 : 60;
                pixel[3] = 255;
            }
        }
        frames.push_back(std::make_shared<Engine::Texture2D>("howto_" + std::to_string(frame), Width, Height,
                                                             std::move(pixels)));
    }
    return std::make_shared<Engine::VideoClip>("AttHowTo", 4, std::move(frames));
}

// Makes the white, 900 wide background of a popup. The animator goes on the panel before
// TitledPopup adds the popup component to the same object, so it is already there when that
// component wakes.
std::shared_ptr<Engine::GameObject> Panel(const std::string& name,
                                          const std::shared_ptr<Engine::GameObject>& parent, float height)
{
    auto panel = UiFactory::Create(name, parent, Center, {}, {900, height});
    UiFactory::AddImage(panel, Color::White());
    panel->AddComponent<Engine::Animator>(PopupAnimations());
    return panel;
}

// Hangs an empty text from the top edge of the parent, so y is negative to move it down. The width
// of 820 leaves 40 free at each side of a 900 wide panel.
std::shared_ptr<Engine::Text> Label(const std::string& name,
                                    const std::shared_ptr<Engine::GameObject>& parent, float y, float height,
                                    int fontSize)
{
    auto object = UiFactory::Create(name, parent, {0.5f, 1}, {0, y}, {820, height});
    return UiFactory::AddText(object, "", fontSize);
}

std::shared_ptr<Engine::Text> ButtonLabel(const std::shared_ptr<Engine::Button>& button)
{
    // Relies on CreateButton making the label the button's first child. A button without children
    // must not be passed, because front() needs at least one element.
    return button->GameObject()->Children().front()->GetComponent<Engine::Text>();
}

// A popup of type P on a panel of the height, with its title and announcement texts.
template <typename P>
std::pair<std::shared_ptr<Engine::GameObject>, std::shared_ptr<P>>
TitledPopup(const std::string& name, const std::shared_ptr<Engine::GameObject>& canvas, float height,
            float announceHeight)
{
    // The offsets of title and announcement are the same for the three popups; the panel and
    // announcement heights vary. The for-denied popup passes 200 instead of 360 for the
    // announcement, as its panel also holds the video.
    auto panel = Panel(name, canvas, height);
    auto popup = panel->template AddComponent<P>();
    popup->titleText = Label("Title", panel, -40, 80, 44);
    popup->announceText = Label("Announce", panel, -140, announceHeight, 32);
    return {panel, popup};
}

// The container of the app text above the buttons, and the text in it.
template <typename P> void AddAppText(const std::shared_ptr<Engine::GameObject>& panel, P& popup)
{
    // The text component sits on the container itself, so when SetAppText deactivates appBase the
    // text disappears with it.
    popup.appBase = UiFactory::Create("AppBase", panel, {0.5f, 0}, {0, 200}, {820, 80});
    popup.appText = UiFactory::AddText(popup.appBase, "", 28);
}

// Works for a popup type that has acceptButton and acceptText. The x offset is 0 for a lone
// button; the alert passes 200 and puts its close button at -200. With both 360 wide, they cover
// 20 to 380 and -380 to -20, which leaves a gap of 40.
template <typename P>
void AddAcceptButton(const std::shared_ptr<Engine::GameObject>& panel, P& popup, float x, float width)
{
    popup.acceptButton =
        UiFactory::CreateButton("Accept", panel, {0.5f, 0}, {x, 50}, {width, 120}, "", Accept);
    popup.acceptText = ButtonLabel(popup.acceptButton);
}

// The grey box inside the panel holds the system, disapproval and approval texts. The last two
// share the accept button's colour but are plain texts without a button component, so the popup's
// one real control is the accept button.
void BuildPrePermission(AttPopupManager& manager, const std::shared_ptr<Engine::GameObject>& canvas)
{
    auto [panel, popup] = TitledPopup<AttPopupPrePermission>("PopupPrePermission", canvas, 1300, 360);
    auto system = UiFactory::Create("System", panel, {0.5f, 1}, {0, -520}, {760, 420});
    UiFactory::AddImage(system, Color::FromBytes(235, 235, 240));
    popup->systemText = Label("SystemText", system, -20, 200, 30);
    popup->disapprovalText =
        UiFactory::AddText(UiFactory::Create("Disapproval", system, {0.5f, 0}, {0, 110}, {700, 70}), "", 30,
                           Engine::TextAnchor::MiddleCenter, Accept);
    popup->approvalText =
        UiFactory::AddText(UiFactory::Create("Approval", system, {0.5f, 0}, {0, 30}, {700, 70}), "", 30,
                           Engine::TextAnchor::MiddleCenter, Accept);
    AddAppText(panel, *popup);
    AddAcceptButton(panel, *popup, 0, 500);
    manager.popupPrePermission = popup;
}

// The only one of the three popups that is given a close button. The field for it comes from
// AttBasePopup, so the others have it too, but it is not filled in for them here.
void BuildAlert(AttPopupManager& manager, const std::shared_ptr<Engine::GameObject>& canvas)
{
    auto [panel, popup] = TitledPopup<AttPopupAlert>("PopupAlert", canvas, 900, 360);
    AddAppText(panel, *popup);
    AddAcceptButton(panel, *popup, 200, 360);
    popup->closeButton =
        UiFactory::CreateButton("Close", panel, {0.5f, 0}, {-200, 50}, {360, 120}, "", Close);
    popup->closeText = ButtonLabel(popup->closeButton);
    manager.popupAlert = popup;
}

void BuildForDenied(AttPopupManager& manager, const std::shared_ptr<Engine::GameObject>& canvas)
{
    auto [panel, popup] = TitledPopup<AttPopupForDenied>("PopupForDenied", canvas, 1100, 200);
    auto video = UiFactory::Create("Video", panel, Center, {0, 20}, {640, 360});
    video->AddComponent<Engine::RawImage>();
    video->AddComponent<Engine::VideoPlayer>()->SetClip(HowToVideo());
    video->GetComponent<Engine::VideoPlayer>()->SetLooping(true);
    // Added after the raw image and the video player, because AttVideoPlayer looks both up once,
    // on its own object, when it wakes. The manager keeps this component, not the engine's player,
    // to start and stop the video.
    manager.videoPlayer = video->AddComponent<AttVideoPlayer>();
    AddAcceptButton(panel, *popup, 0, 500);
    manager.popupForDenied = popup;
}
} // namespace

void RegisterAttTemplates()
{
    Engine::Resources::RegisterPrefab(AttManager::TemplatePath,
                                      [](const std::shared_ptr<Engine::GameObject>& root)
                                      { root->AddComponent<AttManager>(); });
    Engine::Resources::RegisterPrefab(
        AttPopupManager::TemplatePath,
        [](const std::shared_ptr<Engine::GameObject>& root)
        {
            auto manager = root->AddComponent<AttPopupManager>();
            auto canvas = Engine::GameObject::Create("Canvas", root);
            auto canvasComponent = canvas->AddComponent<Engine::Canvas>();
            canvasComponent->SetSortingOrder(100);
            auto scaler = canvas->AddComponent<Engine::CanvasScaler>();
            scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
            // The sizes in this file are measured against this portrait reference: a 900 wide
            // panel leaves 90 at each side of the 1080.
            scaler->SetReferenceResolution({1080, 1920});
            scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
            canvas->AddComponent<Engine::GraphicRaycaster>();
            // Created before the popup panels, so that the half-transparent black lies behind them
            // and over whatever the canvas covers.
            UiFactory::AddImage(UiFactory::CreateStretched("Dim", canvas), Color{0, 0, 0, 0.5f});
            BuildPrePermission(*manager, canvas);
            BuildAlert(*manager, canvas);
            BuildForDenied(*manager, canvas);
            manager->canvasObject = canvas;
            // Comes after everything has been built, so the canvas starts hidden. The manager sits
            // on the root, outside the canvas, and so stays active and able to show it later.
            canvas->SetActive(false);
        });
}

} // namespace ATT
