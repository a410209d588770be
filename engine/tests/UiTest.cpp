/*
 * Checks how UI rectangles, canvas scaling, draw order, pointer events and masks come out in
 * screen pixels. The fixture sets a 1000 x 2000 screen and its canvases use a 2000 x 4000
 * reference, so a length in canvas units is halved on screen. Tests build objects through
 * UiFactory, then ask the engine for rectangles, draw lists or hits, or feed it pointer calls. No
 * test body steps the loop, so these answers must be right on demand, without a frame in between.
 */
#include "support/LoopFixture.h"

#include "engine/Device/Screen.h"
#include "engine/Rendering/Camera.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/LayerMask.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/DrawList.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/PointerEventSource.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/UiFactory.h"

#include <vector>

namespace
{
using Engine::Rect;
using Engine::UiFactory;
using Engine::Vector2;

class UiTest : public LoopFixture
{
protected:
    UiTest()
    {
        Engine::SceneManager::CreateScene("UI");
        Engine::Screen::SetResolution(1000, 2000);
    }

    // A canvas at half scale (reference 2000 x 4000, matched by width) that takes pointer events.
    std::shared_ptr<Engine::GameObject> MakeCanvas(int sortingOrder = 0)
    {
        auto canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
        auto scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({2000, 4000});
        canvas->AddComponent<Engine::GraphicRaycaster>();
        return canvas;
    }

    // Each entry is the event's name and the whole part of its horizontal delta, such as "drag 3",
    // in order of arrival.
    std::vector<std::string> Recorded;
};
} // namespace

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndTheCanvasScale)
{
    auto canvas = MakeCanvas();
    // Anchor {0, 1} is the top left and y grows upwards. Halved, the offset is (50, -100) and the
    // size 200 x 150, so the top edge is 2000 - 100 = 1900 and the bottom 1900 - 150 = 1750. The
    // pivot sits at the anchor's corner too, or the rectangle would shift by part of its size.
    auto panel = UiFactory::Create("Panel", canvas, {0, 1}, {100, -200}, {400, 300});
    EXPECT_EQ(Engine::ScreenRectOf(*panel), (Rect{50, 1750, 200, 150}));
    auto child = UiFactory::CreateStretched("Child", panel);
    // On a stretched child the size delta adds to the parent's size: -40 units are -20 pixels, 10
    // off each side, which gives 180 x 130 at (60, 1760).
    child->GetComponent<Engine::RectTransform>()->SetSizeDelta({-40, -40});
    EXPECT_EQ(Engine::ScreenRectOf(*child), (Rect{60, 1760, 180, 130}));
    auto centred = UiFactory::Create("Centred", canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    EXPECT_EQ(Engine::ScreenRectOf(*centred), (Rect{450, 950, 100, 100}));
}

TEST_F(UiTest, ScalerModesPickTheirRatio)
{
    Engine::CanvasScaler scaler;
    scaler.SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1000, 1000});
    struct Case
    {
        Engine::CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    // A 500 x 2000 screen against 1000 x 1000 gives the ratios 0.5 for width and 2 for height.
    // Expand takes the smaller, Shrink the larger, and match goes from width at 0 to height at 1.
    // Halfway is the geometric mean, sqrt(0.5 * 2) = 1; a plain average would give 1.25.
    for (const auto& [mode, match, expected] :
         {Case{Engine::CanvasScaler::ScreenMatchMode::Expand, 0, 0.5f},
          Case{Engine::CanvasScaler::ScreenMatchMode::Shrink, 0, 2},
          Case{Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
          Case{Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 2},
          Case{Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1}})
    {
        scaler.SetScreenMatchMode(mode);
        scaler.SetMatchWidthOrHeight(match);
        EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(500, 2000), expected) << static_cast<int>(mode) << " " << match;
    }
}

TEST_F(UiTest, DrawListOrdersCamerasByDepthCullsByLayerAndPutsOverlaysLast)
{
    const int popup = Engine::LayerMask::NameToLayer("Popup");
    auto makeCamera = [](float depth, int mask)
    {
        auto camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->SetDepth(depth);
        camera->SetCullingMask(mask);
        return camera;
    };
    // The camera with the greater depth is made first, so drawing in creation order would fail the
    // test.
    auto top = makeCamera(10, Engine::LayerMask::GetMask({"Popup"}));
    auto bottom = makeCamera(0, Engine::LayerMask::Everything);
    auto cameraCanvas = [&](const std::shared_ptr<Engine::Camera>& camera, int layer, const std::string& name)
    {
        auto canvas = MakeCanvas();
        canvas->GetComponent<Engine::Canvas>()->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        canvas->GetComponent<Engine::Canvas>()->SetWorldCamera(camera);
        auto shown = UiFactory::Create(name, canvas, {0.5f, 0.5f}, {}, {10, 10});
        shown->SetLayer(layer);
        UiFactory::AddImage(shown, Engine::Color::White());
        // This image keeps the default layer. The Popup mask leaves it out, while the Everything
        // camera draws it in spite of its name.
        auto culled = UiFactory::Create(name + "Culled", canvas, {0.5f, 0.5f}, {}, {10, 10});
        UiFactory::AddImage(culled, Engine::Color::White());
        return canvas;
    };
    cameraCanvas(top, popup, "PopupImage");
    cameraCanvas(bottom, 0, "SceneImage");
    auto overlay = MakeCanvas();
    UiFactory::AddImage(UiFactory::Create("OverlayImage", overlay, {0.5f, 0.5f}, {}, {10, 10}),
                        Engine::Color::White());

    std::vector<std::string> order;
    for (const auto& item : Engine::BuildDrawList())
    {
        order.push_back(item.kind == Engine::DrawItem::Kind::Clear ? "clear" : item.graphic->Name());
    }
    // Depth 0 draws before depth 10 and each camera starts with its own clear. The overlay canvas
    // has no camera, so it adds no clear and follows both.
    EXPECT_EQ(order, (std::vector<std::string>{"clear", "SceneImage", "SceneImageCulled", "clear",
                                               "PopupImage", "OverlayImage"}));
}

TEST_F(UiTest, PointerEventsGoToTheTopmostHandlerAndDragsBeginPastTheThreshold)
{
    auto canvas = MakeCanvas();
    auto below = UiFactory::Create("Below", canvas, {0.5f, 0.5f}, {}, {400, 400});
    UiFactory::AddImage(below, Engine::Color::White());
    auto source = below->AddComponent<Engine::PointerEventSource>();
    auto button = UiFactory::CreateButton("Button", canvas, {0.5f, 0.5f}, {300, 0}, {200, 200}, "OK",
                                          Engine::Color::White());
    auto record = [this](std::string what)
    {
        // The name is captured by value because the handler is called long after record has
        // returned.
        return [this, what](const Engine::PointerEventData& data)
        { Recorded.push_back(what + " " + std::to_string(static_cast<int>(data.delta.x))); };
    };
    source->OnPointerDownAsObservable().Subscribe(record("down"));
    source->OnPointerUpAsObservable().Subscribe(record("up"));
    source->OnPointerClickAsObservable().Subscribe(record("click"));
    source->OnBeginDragAsObservable().Subscribe(record("begin"));
    source->OnDragAsObservable().Subscribe(record("drag"));
    source->OnEndDragAsObservable().Subscribe(record("end"));
    int clicks = 0;
    button->OnClick().Subscribe([&](const Engine::Unit&) { ++clicks; });

    // The button (screen 600..700 × 950..1050 at half scale) is hit, not the source beside it.
    Engine::EventSystem::PointerDown(0, {650, 1000});
    Engine::EventSystem::PointerUp(0, {650, 1000});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Recorded.empty());

    // Below covers 400..600 × 900..1100 on screen, so this press lands on the source and clear of
    // the button.
    Engine::EventSystem::PointerDown(1, {500, 1000});
    Engine::EventSystem::PointerMove(1, {509, 1000}); // within the drag threshold
    // Distance counts from the press: 509 is 9 away and starts nothing, 512 is 12 away and starts
    // the drag. The delta reported is the last step alone, 512 - 509 = 3.
    Engine::EventSystem::PointerMove(1, {512, 1000});
    EXPECT_EQ(Engine::EventSystem::PrimaryPointerPosition(), (Vector2{512, 1000}));
    Engine::EventSystem::PointerUp(1, {520, 1000});
    // The release brings its own delta, 520 - 512 = 8, to up, click and end alike. A drag does not
    // suppress the click, and the end of the drag comes after it.
    EXPECT_EQ(Recorded,
              (std::vector<std::string>{"down 0", "begin 3", "drag 3", "up 8", "click 8", "end 8"}));
    EXPECT_FALSE(Engine::EventSystem::PrimaryPointerPosition());
}

TEST_F(UiTest, MasksClipDrawingAndHitTesting)
{
    auto canvas = MakeCanvas();
    auto viewport = UiFactory::Create("Viewport", canvas, {0, 0}, {0, 0}, {200, 200});
    viewport->AddComponent<Engine::RectMask2D>();
    auto inside = UiFactory::Create("Inside", viewport, {0, 0}, {0, 0}, {400, 400});
    UiFactory::AddImage(inside, Engine::Color::White());
    // The viewport has no graphic and the scene no camera to clear for, so the one item is Inside,
    // 200 pixels wide but clipped to the viewport's 100.
    const auto items = Engine::BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].clip, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(Engine::EventSystem::RaycastAt({50, 50}), inside);
    // This point lies within the 200-pixel image but outside the mask, so nothing may be hit.
    EXPECT_FALSE(Engine::EventSystem::RaycastAt({150, 150}));
}
