/*
 * Checks how touches on a pad turn into clicks, presses, flicks and drags. The fixture builds a
 * canvas with one pad, turns on down and up handling, and collects what the streams emit in two
 * lists; each test then enables the one gesture it needs. Most touches go through the event system
 * while frames advance the clock, so durations are frame counts times 1/16 s. Some tests call the
 * component or its event source directly to hit exact values.
 */
#include "shared/UI/LightningTouch.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/UiFactory.h"
#include "engine/tests/support/LoopFixture.h"

using Shared::UI::LightningTouch;
using Direction = LightningTouch::Direction;

namespace
{
class LightningTouchTest : public LoopFixture
{
protected:
    LightningTouchTest()
    {
        Engine::SceneManager::CreateScene("Touch");
        auto canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // The raycaster and the pad's image let the event system find the pad under a pointer; the
        // touches near (100, 100) depend on both.
        canvas->AddComponent<Engine::GraphicRaycaster>();
        auto pad = Engine::UiFactory::Create("Pad", canvas, {0, 0}, {0, 0}, {500, 500});
        Engine::UiFactory::AddImage(pad, Engine::Color::White());
        touch = pad->AddComponent<LightningTouch>();
        touch->EnableOnDown();
        touch->EnableTouchUp();
        touch->OnClick().Subscribe([this](const Engine::Unit&) { events.push_back("click"); });
        touch->OnPress().Subscribe([this](const Engine::Unit&) { events.push_back("press"); });
        // Flicks and drag starts share one list, so a test should enable only one of the two.
        touch->OnFlick().Subscribe([this](Direction d) { directions.push_back(d); });
        touch->OnBeginDrag().Subscribe([this](Direction d) { directions.push_back(d); });
    }

    std::shared_ptr<Engine::PointerEventSource> Source() const
    {
        return touch->GameObject()->GetComponent<Engine::PointerEventSource>();
    }
    // Skips the event system to hand over an exact delta.
    void BeginDrag(Engine::Vector2 delta) const
    {
        Source()->OnBeginDrag(Engine::PointerEventData{0, {}, delta, {}});
    }

    std::shared_ptr<LightningTouch> touch;
    std::vector<std::string> events;
    std::vector<Direction> directions;
};
} // namespace

TEST_F(LightningTouchTest, ClickThresholdsHoldAtTheirExactBoundaries)
{
    touch->EnableClick();
    touch->ClickEvent(touch->ClickTimeThreshold, 0);        // exactly the time: clicks
    touch->ClickEvent(0, touch->ClickDistThreshold);        // exactly the distance: does not
    touch->ClickEvent(touch->ClickTimeThreshold + 1e-6, 0); // later: does not
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));

    // Through the event system, on frame time: held four frames of 1/16 s against 0.25 s.
    touch->ClickTimeThreshold = 0.25f;
    // Four frames of 1/16 s add up to exactly 0.25 s, which still clicks, even with one pixel of
    // movement. Five frames make 0.3125 s and don't. Sixteenths are exact in binary, so rounding
    // can't blur the boundary.
    Engine::EventSystem::PointerDown(0, {100, 100});
    loop.RunFrames(4, 1.0f / 16);
    EXPECT_TRUE(touch->IsPointerDown);
    Engine::EventSystem::PointerUp(0, {101, 100});
    Engine::EventSystem::PointerDown(0, {100, 100});
    loop.RunFrames(5, 1.0f / 16);
    Engine::EventSystem::PointerUp(0, {100, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"click", "click"}));
    EXPECT_FALSE(touch->IsPointerDown);
}

TEST_F(LightningTouchTest, FlicksNeedTimeAndDistanceAndTiesGoToTheVerticalAxis)
{
    touch->EnableFlick();
    struct Case
    {
        Engine::Vector2 up;
        float seconds;
        std::vector<Direction> expected;
    };
    // The axis with the larger movement decides the direction. From (100, 100) to (96, 96) both
    // move by -4, and the tie goes to the vertical axis, giving Down.
    const Case cases[] = {
        {{90, 100}, 0.25f, {Direction::Left}},
        {{110, 100}, 0.25f, {Direction::Right}},
        {{100, 110}, 0.25f, {Direction::Up}},
        {{96, 96}, 0.25f, {Direction::Down}}, // equal axes: vertical
        {{103, 100}, 0.25f, {}},              // overall distance 3, but not more than 3 along x
        {{90, 100}, 0.5f, {}},                // too slow
    };
    for (const auto& [up, seconds, expected] : cases)
    {
        directions.clear();
        Engine::EventSystem::PointerDown(0, {100, 100});
        // 0.25 s becomes four frames and 0.5 s eight.
        loop.RunFrames(static_cast<int>(seconds * 16), 1.0f / 16);
        Engine::EventSystem::PointerUp(0, up);
        EXPECT_EQ(directions, expected) << up.x << "," << up.y;
    }
}

TEST_F(LightningTouchTest, BeginDragIsClassifiedByItsDelta)
{
    touch->EnableDrag();
    struct Case
    {
        Engine::Vector2 delta;
        std::vector<Direction> expected;
    };
    // The larger axis decides here as well, but equal amounts such as (6, 6) or (5, -5) give no
    // direction, whereas a flick would pick the vertical one.
    for (const auto& [delta, expected] :
         {Case{{6, 6}, {}}, Case{{6, 2}, {Direction::Right}}, Case{{-2, -7}, {Direction::Down}},
          Case{{-9, 6}, {Direction::Left}}, Case{{7, 9}, {Direction::Up}}, Case{{5, -5}, {}}})
    {
        directions.clear();
        BeginDrag(delta);
        EXPECT_EQ(directions, expected) << delta.x << "," << delta.y;
    }
    int steps = 0;
    int ends = 0;
    touch->OnDrag().Subscribe([&](const Engine::PointerEventData&) { ++steps; });
    touch->OnEndDrag().Subscribe([&](const Engine::Unit&) { ++ends; });
    // Now a whole drag through the event system: both moves count as steps, including the one that
    // starts the drag, and the release ends it once.
    Engine::EventSystem::PointerDown(0, {100, 100});
    Engine::EventSystem::PointerMove(0, {100, 130});
    Engine::EventSystem::PointerMove(0, {100, 160});
    Engine::EventSystem::PointerUp(0, {100, 160});
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ends, 1);
}

TEST_F(LightningTouchTest, ALongPressFiresOncePerTouchAndRestartsOutsideTheCircle)
{
    touch->EnablePositionObservation();
    touch->PressTimeThreshold = 0.5f;
    Engine::EventSystem::PointerDown(0, {100, 100});
    loop.RunFrames(8, 1.0f / 16); // 0.5 s: not more than the threshold yet
    EXPECT_TRUE(events.empty());
    // The touch is now held for 38 frames, 2.375 s, several times the threshold, and still gives a
    // single press.
    loop.RunFrames(30, 1.0f / 16);
    EXPECT_EQ(events, (std::vector<std::string>{"press"}));
    Engine::EventSystem::PointerUp(0, {100, 100});

    events.clear();
    Engine::EventSystem::PointerDown(0, {100, 100});
    loop.RunFrames(6, 1.0f / 16);
    Engine::EventSystem::PointerMove(0, {101, 100}); // outside the 0.3-pixel circle: the hold restarts
    // This frame lets the observation see the pointer outside the circle before it moves back.
    loop.RunFrame(1.0f / 16);
    Engine::EventSystem::PointerMove(0, {100, 100});
    // Eight frames after the return make exactly 0.5 s, not yet more than the threshold, so the
    // ninth fires. Without the restart, the earlier frames would have counted and the press would
    // have come sooner.
    loop.RunFrames(8, 1.0f / 16);
    EXPECT_TRUE(events.empty());
    loop.RunFrame(1.0f / 16);
    EXPECT_EQ(events, (std::vector<std::string>{"press"}));
    Engine::EventSystem::PointerUp(0, {100, 100});
    // After the release time no longer adds up: 20 further frames bring no second press.
    loop.RunFrames(20, 1.0f / 16);
    EXPECT_EQ(events.size(), 1u);
}
