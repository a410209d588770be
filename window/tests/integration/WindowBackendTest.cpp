/*
 * Tests the window backend against a real SDL window on a virtual X display. Each test first
 * starts its own executable again under xvfb-run, filtered to that one test, and the outer process
 * only checks the exit code. The inner run builds a 400 x 400 scene, pushes SDL events or changes
 * the scene, runs frames, and then checks the recorded pointer events, the frame's pixels or the
 * count of painted frames.
 */
#include "window/WindowBackend.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Device/Screen.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/LineRenderer.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/PointerEventSource.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"
#include "engine/tests/support/ProcessRun.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
// Set only for the inner run; without it that run would start yet another one, without end.
constexpr const char* UnderXvfb = "TESSEL_WINDOW_TEST_UNDER_XVFB";

// Runs this test again in a real window under Xvfb (on a server number of its own, so that
// parallel tests do not race for one); true when this process is that run.
bool RunsUnderXvfb()
{
    if (std::getenv(UnderXvfb))
    {
        return true;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("tessel-window-" + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::create_directories(scratch);
    // The server number comes from the process id: 41234 gives 100 + 1234 = 1334, and -a lets
    // xvfb-run look for another if that is taken. The link /proc/self/exe is resolved here because
    // in the child it would name the child's own program.
    auto result = Tessel::Testing::RunProcess(
        {"/usr/bin/env", std::string(UnderXvfb) + "=1", "SDL_AUDIODRIVER=dummy", "xvfb-run", "-a", "-n",
         std::to_string(100 + ::getpid() % 20000), "-s", "-screen 0 1024x768x24",
         std::filesystem::read_symlink("/proc/self/exe").string(),
         std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
        "", scratch);
    std::filesystem::remove_all(scratch);
    // The inner run's failures show up in this process only through its exit code, so its output
    // is attached to the message.
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    // The caller must return at once on false, as the body has already run in the other process.
    return false;
}

void Push(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    if (type == SDL_MOUSEMOTION)
    {
        event.motion.x = x;
        event.motion.y = y;
    }
    SDL_PushEvent(&event);
}

// SDL gives touch positions as fractions of the window, so 0.25 of 400 pixels is 100.
void PushFinger(Uint32 type, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 3;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}
} // namespace

TEST(WindowBackendTest, MouseAndTouchBecomePointerEventsAndTheWindowShowsTheScene)
{
    if (!RunsUnderXvfb())
    {
        return;
    }
    Engine::FrameLoop loop;
    Engine::SceneManager::CreateScene("Window");
    // The positions and pixels checked below all rest on this size.
    Engine::Screen::SetResolution(400, 400);
    auto canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::GraphicRaycaster>();
    // A red square in the upper left quarter that records what reaches it.
    auto square = Engine::UiFactory::Create("Square", canvas, {0, 1}, {}, {200, 200});
    Engine::UiFactory::AddImage(square, Engine::Color{1, 0, 0, 1});
    auto source = square->AddComponent<Engine::PointerEventSource>();
    std::vector<std::string> events;
    auto record = [&](std::string what)
    {
        // Holds the label by copy, since the parameter is gone when events arrive, and the list by
        // reference, so that all three subscriptions append to one list in order of arrival.
        return [&events, what](const Engine::PointerEventData& data)
        {
            events.push_back(what + " " + std::to_string(data.pointerId) + " " +
                             std::to_string(int(data.position.y)));
        };
    };
    source->OnPointerDownAsObservable().Subscribe(record("down"));
    source->OnPointerClickAsObservable().Subscribe(record("click"));
    source->OnDragAsObservable().Subscribe(record("drag"));

    // A camera clearing to black, and a blue line across the lower right, in screen pixels.
    Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>()->SetBackgroundColor(
        Engine::Color::Black());
    auto line = Engine::GameObject::Create("Line")->AddComponent<Engine::LineRenderer>();
    line->SetPositions({{300, 50}, {380, 50}});
    line->SetWidth(10);
    line->SetColor(Engine::Color{0, 0, 1, 1});

    Engine::WindowBackend window("Window test", 1);
    window.KeepFrames(true);
    // SDL counts y from the top and the screen from the bottom, so 50 arrives as 400 - 50 = 350.
    Push(SDL_MOUSEBUTTONDOWN, 100, 50);
    Push(SDL_MOUSEBUTTONUP, 100, 50);
    loop.RunFrame();
    // Down at 0.25 is 100 from the top, so y 300; the move to 0.4 is 160 from the top, so y 240,
    // still inside the square. Finger 3 is expected as pointer 4, apart from the mouse's 0.
    PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 0.25f, 0.4f);
    PushFinger(SDL_FINGERUP, 0.25f, 0.4f);
    loop.RunFrame();
    // The drag went to the object that was pressed, so its release still clicks it.
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 350", "click 0 350", "down 4 300", "drag 4 240",
                                                "click 4 240"}));

    auto frame = window.LastFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), 400);
    // Four bytes a pixel, rows from the top: the line at screen y 50 lies around row 350, and its
    // width of 10 reaches about rows 345 to 355, so row 370 stays black.
    auto pixel = [&](int x, int y) { return &frame->Pixels()[static_cast<std::size_t>((y * 400 + x) * 4)]; };
    EXPECT_EQ(pixel(100, 100)[0], 255); // the square, from the top left
    EXPECT_EQ(pixel(100, 100)[1], 0);
    EXPECT_EQ(pixel(300, 300)[0], 0);   // the cleared rest
    EXPECT_EQ(pixel(340, 350)[2], 255); // the line, 50 pixels above the bottom
    EXPECT_EQ(pixel(340, 370)[2], 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The pushed quit event is taken up only when a frame runs.
    loop.RunFrame();
    EXPECT_TRUE(loop.IsQuitRequested());
}

// An idle screen is painted once; a changed text or a moving picture is painted again, each
// frame it changes.
TEST(WindowBackendTest, OnlyFramesThatChangeThePictureArePainted)
{
    if (!RunsUnderXvfb())
    {
        return;
    }
    Engine::FrameLoop loop;
    Engine::SceneManager::CreateScene("Window");
    Engine::Screen::SetResolution(400, 400);
    auto canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto square = Engine::UiFactory::Create("Square", canvas, {0, 1}, {}, {100, 100});
    auto image = Engine::UiFactory::AddImage(square, Engine::Color{1, 0, 0, 1});
    auto label = Engine::UiFactory::AddText(Engine::UiFactory::Create("Label", canvas, {0.5f, 0.5f}, {}, {200, 80}),
                                            "10", 40);
    Engine::WindowBackend window("Window test", 1);
    loop.RunFrames(60);
    EXPECT_EQ(window.PaintedFrameCount(), 1);

    label->SetText("9");
    loop.RunFrames(30);
    EXPECT_EQ(window.PaintedFrameCount(), 2);
    image->SetColor(Engine::Color{0, 1, 0, 1});
    loop.RunFrame();
    EXPECT_EQ(window.PaintedFrameCount(), 3);

    auto rect = square->GetComponent<Engine::RectTransform>();
    // Starts at 1 so that the first frame already moves the square, by 5 pixels; 20 moves on top
    // of 3 painted frames make 23.
    for (int frame = 1; frame <= 20; ++frame)
    {
        rect->SetAnchoredPosition({static_cast<float>(frame * 5), 0});
        loop.RunFrame();
    }
    EXPECT_EQ(window.PaintedFrameCount(), 23);
}
