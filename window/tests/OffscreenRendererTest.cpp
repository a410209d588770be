#include "window/OffscreenRenderer.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Device/Screen.h"
#include "engine/Rendering/Camera.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/UiFactory.h"

#include <gtest/gtest.h>

namespace
{

// A 2 x 2 sprite: red on the left, green on the right, the top right corner transparent.
std::shared_ptr<Engine::Texture2D> Sprite(std::uint8_t blue)
{
    return std::make_shared<Engine::Texture2D>(
        "sprite", 2, 2,
        std::vector<std::uint8_t>{255, 0, blue, 255, 0, 255, blue, 0, 255, 0, blue, 255, 0, 255, blue, 255});
}

std::array<int, 3> PixelAt(const Engine::Texture2D& picture, int x, int y)
{
    const auto* pixel = &picture.Pixels()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4];
    return {pixel[0], pixel[1], pixel[2]};
}

// A sprite stretched over a 400 x 400 screen on a grey fill, drawn by one renderer kept across
// frames, at full size and at half size, and again after the sprite changes.
TEST(OffscreenRendererTest, DrawsScaledSpritesAndFillsAtTheScaleAndFollowsChangedSprites)
{
    Engine::FrameLoop loop;
    Engine::SceneManager::CreateScene("Offscreen");
    Engine::Screen::SetResolution(400, 400);
    Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>()->SetBackgroundColor(
        Engine::Color::Black());
    auto canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Fill", canvas),
                                Engine::Color::FromBytes(90, 90, 90));
    auto image = Engine::UiFactory::AddImage(Engine::UiFactory::CreateStretched("Sprite", canvas),
                                             Engine::Color::White());
    image->SetSprite(Sprite(0));

    for (const float scale : {1.0f, 0.5f})
    {
        Engine::OffscreenRenderer renderer(scale);
        renderer.Draw();
        auto picture = renderer.Picture();
        ASSERT_EQ(picture->Width(), static_cast<int>(400 * scale));
        const auto at = [&](int x, int y)
        { return PixelAt(*picture, static_cast<int>(x * scale), static_cast<int>(y * scale)); };
        // Pixels from the top left, a quarter of the way in from each side.
        EXPECT_EQ(at(50, 50), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(at(50, 350), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(at(350, 350), (std::array<int, 3>{0, 255, 0}));
        EXPECT_EQ(at(350, 50), (std::array<int, 3>{90, 90, 90})); // the transparent corner shows the fill

        image->SetSprite(Sprite(255));
        renderer.Draw();
        picture = renderer.Picture();
        EXPECT_EQ(at(50, 350), (std::array<int, 3>{255, 0, 255}));
        image->SetSprite(Sprite(0));
    }
    EXPECT_THROW(Engine::OffscreenRenderer(0.001f), std::runtime_error);
}

} // namespace
