/*
 * Checks the animator helpers, the animation components, the two resolution components and the
 * anchored position helpers on live engine objects. Each test builds its objects, then moves time
 * on by hand through loop, so a callback can be pinned to the very frame it is due. Counters and
 * the calls list record what was heard and in which order, and log holds the messages that some
 * tests compare.
 */
#include "shared/Animator/BaseAnimator.h"
#include "shared/Animator/SimpleAnimationView.h"
#include "shared/Animator/WaitForAnimation.h"
#include "shared/Extension/AnimatorExtension.h"
#include "shared/Extension/SimpleAnimationExtension.h"
#include "shared/Extension/TransformExtension.h"
#include "shared/UI/Resolution/SafeAreaPadding.h"
#include "shared/UI/Resolution/WideScreenResize.h"

#include "engine/Device/Screen.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/tests/support/LoopFixture.h"

using Shared::Extension::AnimatorExtension;

namespace
{
// An eighth of a second is exact in binary, so four steps add up to exactly 0.5 s and no test
// hangs on rounding.
constexpr float Step = 0.125f;

// The lengths are whole numbers of steps: Show ends after four, and Loop comes round every two.
// The state Show and its clip Popup_Show differ in name, and the tests use the state's name.
std::shared_ptr<Engine::AnimatorController> Controller()
{
    return std::make_shared<Engine::AnimatorController>(
        "Popup", std::vector<Engine::AnimatorControllerLayer>{{"Base Layer",
                                                               {{"Idle", {"Idle", 0, false}},
                                                                {"Show", {"Popup_Show", 0.5f, false}},
                                                                {"Loop", {"Loop", 0.25f, true}}}}});
}

// The scene is made in the constructor, so it is there before a test body creates its objects.
// GoogleTest builds a new fixture for each test, so calls starts empty every time.
class AnimationUtilitiesTest : public LoopFixture
{
protected:
    AnimationUtilitiesTest() { Engine::SceneManager::CreateScene("Animations"); }

    std::shared_ptr<Engine::GameObject> Animated()
    {
        auto object = Engine::GameObject::Create("Animated");
        object->AddComponent<Engine::Animator>(Controller());
        return object;
    }
    std::vector<std::string> calls;
};
} // namespace

TEST_F(AnimationUtilitiesTest, CompletionIsTrueOnInactiveObjectsAndOnePropertyIsSharedPerAnimatorAndLayer)
{
    auto object = Animated();
    auto animator = object->GetComponent<Engine::Animator>();
    animator->Play("Show", 0, 0);
    EXPECT_FALSE(AnimatorExtension::IsCompleted(*animator, 0));
    auto property = AnimatorExtension::GetIsCompletedReactiveProperty(animator, 0);
    property.OnNext(true);
    EXPECT_TRUE(AnimatorExtension::GetIsCompletedReactiveProperty(animator, 0).Value()); // the same property
    // Set back to false, so that the true read after the next frame can only come from that frame
    // finding the object inactive.
    property.OnNext(false);
    object->SetActive(false);
    EXPECT_TRUE(AnimatorExtension::IsCompleted(*animator, 0));
    loop.RunFrame(Step);
    EXPECT_TRUE(property.Value());

    // A wait on an inactive animator ends at once.
    int ended = 0;
    // The object is still inactive here. Two frames are run to show that the wait ends once and is
    // not heard again.
    AnimatorExtension::PlayOnObservable(animator, "Show").Subscribe([&](const Engine::Unit&) { ++ended; });
    loop.RunFrames(2, Step);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationUtilitiesTest, PlayCallsItsActionsOnTheNextFrameAndAtTheEnd)
{
    auto animator = Animated()->GetComponent<Engine::Animator>();
    AnimatorExtension::Play(
        animator, "Show", 0, 0, [&] { calls.push_back("next"); }, [&] { calls.push_back("end"); });
    // Show already counts as playing before any frame has run.
    EXPECT_TRUE(AnimatorExtension::IsPlay(*animator, "Show"));
    loop.RunFrame(Step);
    EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
    // Three frames make 0.375 s, short of the 0.5 s of Show, so the end action must still be
    // silent.
    loop.RunFrames(2, Step);
    EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
    loop.RunFrame(Step); // 0.5 s: the state has reached its end
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "end"}));
}

TEST_F(AnimationUtilitiesTest, PlayingOnlyForSecondsCutsALoopingState)
{
    auto animator = Animated()->GetComponent<Engine::Animator>();
    int heard = 0;
    // Loop repeats, so it is the limit of 0.125 s that ends this wait, halfway through the state's
    // 0.25 s. The half steps below test both sides of it: nothing at 0.0625 s, one call at 0.125
    // s.
    AnimatorExtension::PlayOnlyForSecondsOnObservable(animator, "Loop", 0.125f)
        .Subscribe([&](const Engine::Unit&) { ++heard; });
    loop.RunFrame(Step / 2);
    EXPECT_EQ(heard, 0);
    loop.RunFrame(Step / 2);
    EXPECT_EQ(heard, 1);
    // Disposing stops the waiting.
    auto subscription = AnimatorExtension::PlayOnObservable(animator, "Show")
                            .Subscribe([&](const Engine::Unit&) { ++heard; });
    subscription.Dispose();
    // Eight frames make 1 s, twice the length of Show, so a wait that was still alive would have
    // been heard.
    loop.RunFrames(8, Step);
    EXPECT_EQ(heard, 1);
}

TEST_F(AnimationUtilitiesTest, WaitForAnimationEndsWhenTheStateEndsOrChanges)
{
    auto animator = Animated()->GetComponent<Engine::Animator>();
    animator->Play("Show", 0, 0);
    Shared::Animator::WaitForAnimation wait(animator, 0);
    EXPECT_TRUE(wait.KeepWaiting());
    loop.RunFrames(4, Step);
    EXPECT_FALSE(wait.KeepWaiting());
    animator->Play("Show", 0, 0);
    Shared::Animator::WaitForAnimation changed(animator, 0);
    // No frame runs between the switch to Loop and the check: the change of state alone ends the
    // wait, though Show had only just started.
    animator->Play("Loop", 0, 0);
    EXPECT_FALSE(changed.KeepWaiting());
}

TEST_F(AnimationUtilitiesTest, BaseAnimatorCallsBackAfterItsAnimations)
{
    auto object = Animated();
    auto base = object->AddComponent<Shared::Animator::BaseAnimator>();
    // Set before the first frame runs, so the callback is in place when the opening animation
    // ends.
    base->AfterEvent = [&] { calls.push_back("after"); };
    loop.RunFrames(2, Step);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    base->Play("Show", [&] { calls.push_back("shown"); });
    // After three frames calls still holds only "after"; the fourth completes the 0.5 s of Show
    // and adds "shown".
    loop.RunFrames(3, Step);
    EXPECT_EQ(calls.size(), 1u);
    loop.RunFrame(Step);
    EXPECT_EQ(calls.back(), "shown");
    EXPECT_FLOAT_EQ(base->GetAnimLength("Show"), 0.5f);
    EXPECT_FLOAT_EQ(base->GetAnimLength("Missing"), 0);
    // Skipping takes effect without a frame: the state is already Loop, at normalised time 1, its
    // end. The hash is of the full path, layer name first.
    base->SkipAnimation("Loop");
    EXPECT_EQ(base->GetCurrentNameHash(), Engine::Animator::StringToHash("Base Layer.Loop"));
    EXPECT_FLOAT_EQ(base->Animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimationUtilitiesTest, SimpleAnimationViewValidatesNamesAndPlaysToTheEnd)
{
    auto object = Engine::GameObject::Create("Badge");
    auto player = object->AddComponent<Engine::SimpleAnimation>(
        std::vector<Engine::AnimationClip>{{"Pop", 0.5f, false}});
    auto view = object->AddComponent<Shared::Animator::SimpleAnimationView>();
    // The two names fail for different reasons: "None" is reported as an empty name, "Spin" as a
    // clip the player lacks. The whole list of errors is compared, so an extra message would fail
    // the test too.
    EXPECT_FALSE(view->ValidateAnimStateName("None"));
    EXPECT_FALSE(view->ValidateAnimStateName("Spin"));
    EXPECT_EQ(log->Messages(Engine::LogType::Error),
              (std::vector<std::string>{"None: ステート名が空またはnullです",
                                        "Badge: Spinアニメーションは設定されてません"}));
    // At speed 2 the 0.5 s clip lasts 0.25 s, which is the two frames run below; the later Play,
    // with no speed given, gets four.
    view->PlayOnce("Pop", 2);
    EXPECT_FALSE(view->IsFinishedAnim());
    loop.RunFrames(2, Step);
    EXPECT_TRUE(view->IsFinishedAnim("Pop"));
    view->Stop();
    EXPECT_FALSE(player->IsPlaying());

    int ended = 0;
    Shared::Extension::SimpleAnimationExtension::Play(player, "Pop", [&] { ++ended; });
    loop.RunFrames(4, Step);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationUtilitiesTest, SafeAreaIsAppliedOncePerOrientationChangeAndEveryFrameWithoutOne)
{
    Engine::Screen::SetResolution(1000, 2000);
    // The rectangle is x, y, width and height, so the area runs from y 100 to 1900: 100 / 2000 =
    // 0.05 and 1900 / 2000 = 0.95.
    Engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    auto object = Engine::GameObject::Create("Safe");
    auto rect = object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Shared::UI::Resolution::SafeAreaPadding>();
    loop.RunFrames(2);
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0, 0.05f}));
    EXPECT_EQ(rect->AnchorMax(), (Engine::Vector2{1, 0.95f}));
    EXPECT_EQ(rect->SizeDelta(), (Engine::Vector2{}));

    // No orientation reported: every frame follows the safe area.
    Engine::Screen::SetSafeArea({0, 0, 1000, 2000});
    loop.RunFrame();
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0, 0}));

    Engine::Screen::SetOrientation(Engine::DeviceOrientation::Portrait);
    Engine::Screen::SetSafeArea({0, 200, 1000, 1600});
    loop.RunFrame();
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0, 0.1f}));
    // The area changes but the orientation does not, so the anchor has to stay at 200 / 2000 = 0.1
    // until the device turns.
    Engine::Screen::SetSafeArea({0, 0, 1000, 2000});
    loop.RunFrames(3);
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0, 0.1f})); // the same orientation: not again
    Engine::Screen::SetOrientation(Engine::DeviceOrientation::PortraitUpsideDown);
    loop.RunFrame();
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0, 0}));
}

TEST_F(AnimationUtilitiesTest, WideScreensMatchTheHeightAndAMissingScalerIsLogged)
{
    Engine::Screen::SetResolution(2000, 1000);
    auto make = [](Engine::Vector2 reference)
    {
        auto object = Engine::GameObject::Create("Canvas");
        // Kept inactive while it is put together, so that WideScreenResize wakes at
        // SetActive(true), with the scaler and its reference resolution in place.
        object->SetActive(false);
        auto scaler = object->AddComponent<Engine::CanvasScaler>();
        scaler->SetReferenceResolution(reference);
        object->AddComponent<Shared::UI::Resolution::WideScreenResize>();
        object->SetActive(true);
        return scaler->MatchWidthOrHeight();
    };
    // The screen's height over width is 0.5. The references give 1.78, 0.42 and, for a width of 0,
    // the fallback 1; only 0.42 is below 0.5, so only that scaler keeps its 0.
    EXPECT_EQ(make({1080, 1920}), 1);
    EXPECT_EQ(make({2400, 1000}), 0); // the screen is narrower than this reference
    EXPECT_EQ(make({0, 1000}), 1);    // height over width taken as 1
    Engine::GameObject::Create("Bare")->AddComponent<Shared::UI::Resolution::WideScreenResize>();
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "BareにCanvasScalerがアタッチされてません"));

    auto rect = Engine::GameObject::Create("Moved")->AddComponent<Engine::RectTransform>();
    // The inner call hands the rectangle on to the outer one, which replaces x and leaves y at 4.
    Shared::Extension::TransformExtension::SetAnchoredPositionX(
        Shared::Extension::TransformExtension::SetAnchoredPosition(rect, {3, 4}), 7);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{7, 4}));
}
