/*
 * Checks how Animator and SimpleAnimation advance their states, by stepping the fixture's frame
 * loop with chosen deltas and reading normalised time, which is elapsed time times speed over clip
 * length. Both keep counting past 1 while looping, so the expected values are often above it.
 */
#include "support/LoopFixture.h"

#include "engine/Animation/Animator.h"
#include "engine/Animation/SimpleAnimation.h"
#include "engine/Core/Time.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"

namespace
{
using Engine::Animator;

// Two layers, so that lookups must go beyond the first. Show has a clip of another name and speed
// 2, which keeps state name apart from clip name and clip length apart from state length.
std::shared_ptr<Engine::AnimatorController> Controller()
{
    return std::make_shared<Engine::AnimatorController>(
        "Controller",
        std::vector<Engine::AnimatorControllerLayer>{
            {"Base Layer", {{"Idle", {"Idle", 1, true}}, {"Show", {"Show_clip", 0.5f, false}, 2}}},
            {"Face", {{"Blink", {"Blink", 0.25f, false}}}}});
}

class AnimationTest : public LoopFixture
{
protected:
    AnimationTest() { Engine::SceneManager::CreateScene("Animation"); }
    std::shared_ptr<Animator> MakeAnimator()
    {
        return Engine::GameObject::Create("Animated")->AddComponent<Animator>(Controller());
    }
};
} // namespace

TEST_F(AnimationTest, StateHashesAreStableAndNameStatesByShortNameAndFullPath)
{
    // FNV-1a 32-bit of "Show", computed outside the project.
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("Show")), 0x29742e5cu);
    auto animator = MakeAnimator();
    animator->Play("Base Layer.Show");
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Show"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Show"));
    EXPECT_FLOAT_EQ(info.length, 0.25f); // clip length over the state's speed
    EXPECT_FALSE(info.loop);
    // No layer is passed: the hash alone has to lead to the Face layer, index 1.
    animator->Play(Animator::StringToHash("Blink"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Blink"));
    // An unknown state is no error for the caller; it only leaves a warning that carries the hash.
    animator->Play("Missing");
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Warning, "Animated: Animator.Play: no state of hash " +
                                                    std::to_string(Animator::StringToHash("Missing"))));
}

TEST_F(AnimationTest, NormalisedTimeFollowsScaledOrUnscaledTimeAsTheUpdateModeSays)
{
    auto scaled = MakeAnimator();
    auto unscaled = MakeAnimator();
    unscaled->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    Engine::Time::SetTimeScale(0);
    // 15 frames of 1/60 s make 0.25 s of unscaled time, a quarter of the 1 s Idle clip, while
    // scaled time stands still.
    loop.RunFrames(15, 1.0f / 60);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5);
    Engine::Time::SetTimeScale(1);
    // Speed 2 over a 0.5 s clip: normalised time 1 after 0.25 s, and it goes on past 1.
    scaled->Play("Show", 0, 0);
    // 16 frames of 1/32 s are 0.5 s; at speed 2 that is 1 s of a 0.5 s clip, hence 2.
    loop.RunFrames(16, 1.0f / 32);
    EXPECT_NEAR(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-5);
}

TEST_F(AnimationTest, PlayKeepsTheTimeOfThePlayingStateUnlessATimeIsGiven)
{
    auto animator = MakeAnimator();
    // 8 steps of 1/16 s bring the 1 s Idle clip to 0.5, which a plain Play must not rewind.
    loop.RunFrames(8, 1.0f / 16);
    animator->Play("Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play("Idle", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // Show was not playing, so it has no time to keep and starts at 0.
    animator->Play("Show");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimationTest, SimpleAnimationStopsAStateAtItsEndAndLoopsALoopingOne)
{
    auto player = Engine::GameObject::Create("Simple")->AddComponent<Engine::SimpleAnimation>(
        std::vector<Engine::AnimationClip>{{"Once", 0.5f, false}, {"Loop", 0.25f, true}});
    EXPECT_FALSE(player->Play("Missing"));
    ASSERT_TRUE(player->Play("Once"));
    player->GetState("Once")->SetSpeed(0.5f);
    // At half speed the 0.5 s clip lasts 1 s, or 16 frames. The four extra frames show that time
    // is held at 1.
    loop.RunFrames(20, 1.0f / 16);
    EXPECT_FLOAT_EQ(player->GetState("Once")->NormalizedTime(), 1);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(player->Play("Loop"));
    // 0.5 s over a 0.25 s clip gives 2: a looping state counts its rounds instead of wrapping to
    // 0.
    loop.RunFrames(8, 1.0f / 16);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->GetState("Loop")->NormalizedTime(), 2);
}
