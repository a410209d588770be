/*
 * Plays a four-picture clip on a loop stepped by hand and follows which texture the player shows,
 * from before Play until after Stop.
 */
#include "support/LoopFixture.h"

#include "engine/Core/Time.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Video/VideoPlayer.h"

namespace
{
std::shared_ptr<Engine::VideoClip> Clip()
{
    std::vector<std::shared_ptr<Engine::Texture2D>> frames;
    for (int i = 0; i < 4; ++i)
    {
        frames.push_back(std::make_shared<Engine::Texture2D>(
            "f" + std::to_string(i), 1, 1, std::vector<std::uint8_t>{std::uint8_t(i), 0, 0, 255}));
    }
    return std::make_shared<Engine::VideoClip>("Clip", 4, std::move(frames));
}
} // namespace

TEST(VideoPlayerTest, PlaysForTheClipLengthOnUnscaledTimeAndShowsTheCurrentPicture)
{
    Engine::FrameLoop loop;
    Engine::SceneManager::CreateScene("Video");
    auto player = Engine::GameObject::Create("Video")->AddComponent<Engine::VideoPlayer>();
    player->SetClip(Clip());
    EXPECT_FALSE(player->Texture());
    int ends = 0;
    player->LoopPointReached().Subscribe([&](const Engine::Unit&) { ++ends; });
    player->Play();
    EXPECT_EQ(player->Texture()->Name(), "f0");
    // With scaled time frozen, only unscaled time can move the clip on.
    Engine::Time::SetTimeScale(0);
    // Four steps of 0.125 make 0.5 seconds, which at 4 pictures a second is index 2. The next four
    // reach the clip's end at 1 second, where the last picture stays until Stop.
    loop.RunFrames(4, 0.125f);
    EXPECT_EQ(player->Texture()->Name(), "f2");
    loop.RunFrames(4, 0.125f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->Texture()->Name(), "f3");
    player->Stop();
    EXPECT_FALSE(player->Texture());
}
