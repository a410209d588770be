/*
 * Exercises the audio operator from its requests down to the mixed samples, with a software mixer
 * writing into a capture. The fixture registers a small mixer and constant-valued clips, and
 * SetUpOperator() prepares the shared operator, which has to happen before it can play. Playing
 * and volume changes act on one source per mixer group, while fades advance with the frame loop
 * and report their end through a stream. Refused requests show up as log lines, and for one-shots
 * and fades also as stream errors.
 */
#include "shared/Audio/AudioMixerOperator.h"

#include "shared/Audio/DebugLogAudioMixerOperatorView.h"

#include "support/ServiceFixture.h"

#include "engine/Assets/Resources.h"
#include "engine/Audio/AudioCapture.h"
#include "engine/Audio/SoftwareMixer.h"
#include "engine/Scenes/FindObjects.h"

#include <cmath>

using Shared::Audio::AudioMixerOperator;

namespace
{
constexpr float Step = 0.25f; // an exact frame time, so fades land on exact values

// Builds a mono clip at 48000 samples per second with the same value throughout, so the mixed peak
// is simply that value times the volumes. Half a second gives 24000 samples.
std::shared_ptr<Engine::AudioClip> Constant(const std::string& name, float value, float seconds)
{
    return std::make_shared<Engine::AudioClip>(
        name, 48000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 48000), value));
}

class AudioMixerOperatorTest : public ServiceFixture
{
protected:
    AudioMixerOperatorTest()
    {
        using Engine::AudioMixer;
        // BGM and SE sit under Master and each expose a parameter under their own name. The pitch
        // parameter is the group name plus "_Pitch", which is where ChangeMixerPitch("BGM", 150)
        // is later read back. Nothing is called "Voice", so tests use that name for an unknown
        // group.
        Engine::Resources::RegisterAsset(
            "Audio/Mixer/Test",
            std::make_shared<AudioMixer>(
                "Test",
                std::vector<AudioMixer::GroupDescription>{
                    {"Master", ""}, {"BGM", "Master"}, {"SE", "Master"}},
                std::vector<AudioMixer::ExposedParameter>{
                    {"BGM", "BGM"}, {"SE", "SE"}, {"BGM_Pitch", "BGM", AudioMixer::ParameterTarget::Pitch}}));
        Engine::Resources::RegisterAsset("Audio/BGM/a", Constant("a", 0.8f, 10));
        Engine::Resources::RegisterAsset("Audio/BGM/b", Constant("b", 0.8f, 10));
        Engine::Resources::RegisterAsset("Audio/SE/tap", Constant("tap", 0.5f, 0.5f));
        Engine::SoftwareMixer::SetOutput(capture);
    }

    // Kept out of the constructor so that the last test can use the operator before Setup().
    std::shared_ptr<AudioMixerOperator> SetUpOperator()
    {
        auto audio = AudioMixerOperator::Instance();
        audio->Setup("Audio/Mixer/Test", std::make_shared<Shared::Audio::DebugLogAudioMixerOperatorView>());
        return audio;
    }

    // Matches a source by its name, which equals its group. The result is null if no source has
    // that name.
    std::shared_ptr<Engine::AudioSource> SourceOf(const std::string& group)
    {
        for (const auto& source : Engine::FindObjectsByType<Engine::AudioSource>())
        {
            if (source->Name() == group)
            {
                return source;
            }
        }
        return nullptr;
    }

    std::shared_ptr<Engine::AudioCapture> capture = std::make_shared<Engine::AudioCapture>();
};
} // namespace

TEST_F(AudioMixerOperatorTest, DecibelConversionAndItsInverseHoldAtTheLimits)
{
    struct Case
    {
        float volume;
        float decibels;
        float readBack;
    };
    auto audio = SetUpOperator();
    // The decibels are 20 * log10(volume), held between -80 and 0. For example 0.5 gives -6.0206,
    // 2 would give about +6 and is held at 0, and 0.00001 would give -100 and is held at -80.
    // Since -80 dB converts back to 0.0001, a volume of 0 or below doesn't read back as 0.
    for (const auto& [volume, decibels, readBack] :
         {Case{1, 0, 1}, Case{2, 0, 1}, Case{0.5f, -6.0206f, 0.5f}, Case{0.1f, -20, 0.1f},
          Case{0.0001f, -80, 0.0001f}, Case{0.00001f, -80, 0.0001f}, Case{0, -80, 0.0001f},
          Case{-1, -80, 0.0001f}})
    {
        EXPECT_NEAR(AudioMixerOperator::ConvertVolume2dB(volume), decibels, 1e-3) << volume;
        audio->ChangeMixerVolume("BGM", volume);
        // The tolerance scales with the expected value; a fixed 1e-4 would be as large as the
        // smallest volume tested.
        EXPECT_NEAR(audio->GetMixerVolume("BGM"), readBack, readBack * 1e-4) << volume;
    }
    EXPECT_NEAR(audio->GetMixerVolume("Voice"), 0.0001f, 1e-8); // no such parameter: -80 dB
    // Pitch gets no decibel conversion: the mixer holds the 150 exactly as given.
    audio->ChangeMixerPitch("BGM", 150);
    float pitch = 0;
    ASSERT_TRUE(
        Engine::Resources::Load<Engine::AudioMixer>("Audio/Mixer/Test")->GetFloat("BGM_Pitch", pitch));
    EXPECT_FLOAT_EQ(pitch, 150);
}

TEST_F(AudioMixerOperatorTest, SetupMakesOneSourcePerGroupThatSurvivesSceneLoadsUntilDestroy)
{
    SetUpOperator();
    // Each source sits on its own child object, so the parent of whichever is found first is the
    // common root. Its three children stand for Master, BGM and SE.
    auto root = Engine::FindFirstObjectByType<Engine::AudioSource>()->GameObject()->Parent();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "AudioMixer");
    EXPECT_EQ(root->Children().size(), 3u);
    EXPECT_FALSE(root->GetScene() == mainScene);
    // Holding the old operator keeps its address in use, so the final comparison can't be confused
    // by a new one allocated in the same place.
    auto first = AudioMixerOperator::Instance();
    first->Destroy();
    // The destruction of the root is checked after a frame has run, not directly after the call.
    loop.RunFrame();
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_NE(AudioMixerOperator::Instance(), first);
}

TEST_F(AudioMixerOperatorTest, PlayDoesNotRestartThePlayingClip)
{
    auto audio = SetUpOperator();
    audio->Play("BGM", "Audio/BGM/a", true, false);
    loop.RunFrames(2, Step);
    auto source = SourceOf("BGM");
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    // The same clip is already playing, so its position stays at 0.5 s, reached by two frames of
    // 0.25 s.
    audio->Play("BGM", "Audio/BGM/a", true, false);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    EXPECT_TRUE(source->Loop());
    // A different clip replaces the current one and starts from 0.
    audio->Play("BGM", "Audio/BGM/b", false, false);
    EXPECT_FLOAT_EQ(source->Time(), 0);
    loop.RunFrames(2, Step);
    // Once stopped, the same clip no longer counts as playing, so the next Play() starts it again
    // from 0.
    audio->Stop("BGM");
    audio->Play("BGM", "Audio/BGM/b", false, false);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0);
    audio->StopAllGroup();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioMixerOperatorTest, TheMixedSoundFollowsSourceAndMixerVolumes)
{
    auto audio = SetUpOperator();
    audio->Play("BGM", "Audio/BGM/a", true, false);
    // The two volumes are separate and multiply: 0.5 on the source and 0.5 on the mixer group turn
    // the 0.8 clip into a peak of 0.2.
    audio->ChangeVolume("BGM", 0.5f);
    audio->ChangeMixerVolume("BGM", 0.5f);
    loop.RunFrames(3);
    EXPECT_NEAR(capture->PeakFrom(0), 0.8f * 0.5f * 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(audio->FetchVolume("BGM"), 0.5f);
    // A source volume above 1 is held at 1.
    audio->ChangeVolume("BGM", 3);
    EXPECT_FLOAT_EQ(audio->FetchVolume("BGM"), 1);
}

TEST_F(AudioMixerOperatorTest, OneShotsPlayOverTheGroupAndTheirStreamEndsAfterTheClip)
{
    auto audio = SetUpOperator();
    audio->Play("SE", "Audio/BGM/a", true, false);
    int done = 0;
    audio->PlayOneShot("SE", "Audio/SE/tap", false).Subscribe([&](const Engine::Unit&) { ++done; });
    // The tap lasts 0.5 s. One frame is too early for its end, and three frames, 0.75 s, are past
    // it.
    loop.RunFrame(Step);
    // Both play at once: 0.8 + 0.5, held by the mix's limiter below full scale.
    EXPECT_NEAR(capture->PeakFrom(0), 0.95f, 1e-4);
    EXPECT_EQ(done, 0);
    loop.RunFrames(2, Step);
    EXPECT_EQ(done, 1);

    std::vector<std::string> errors;
    // Stream errors arrive as exception pointers, and rethrowing is the way to get at their text.
    auto record = [&](std::exception_ptr error)
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            errors.push_back(e.what());
        }
    };
    // Neither request throws at the call. The error reaches the subscriber without a frame
    // running, and a differently worded line goes to the log.
    audio->PlayOneShot("Voice", "Audio/SE/tap", false).Subscribe([](const Engine::Unit&) {}, record);
    audio->PlayOneShot("SE", "Audio/SE/none", false).Subscribe([](const Engine::Unit&) {}, record);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"invalid request, group is unregistered group -> Voice",
                                        "invalid request, fail load resource path -> Audio/SE/none"}));
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Error, "invalid access, unregister group. requestGroup-> Voice"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "fail load resource, path -> Audio/SE/none"));
}

TEST_F(AudioMixerOperatorTest, AFadeStepsEachFrameAndAnOverlappingFadeGetsTheRunningStream)
{
    auto audio = SetUpOperator();
    std::vector<int> heard(2);
    // The arguments after the group are the duration, the start volume and the end volume.
    audio->Fade("BGM", 1, 0, 1).Subscribe([&](const Engine::Unit&) { ++heard[0]; });
    // The second request for the same group is not started: its 5 s and its reversed direction are
    // dropped, and its subscriber hears the end of the first fade.
    audio->Fade("BGM", 5, 1, 0).Subscribe([&](const Engine::Unit&) { ++heard[1]; });
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "fade request overlap group -> BGM"));
    std::string refused;
    // Only one group can fade at a time, so a request for another group gets an error instead of
    // the running stream.
    audio->Fade("SE", 1, 0, 1)
        .Subscribe([](const Engine::Unit&) {},
                   [&](std::exception_ptr error)
                   {
                       try
                       {
                           std::rethrow_exception(error);
                       }
                       catch (const std::exception& e)
                       {
                           refused = e.what();
                       }
                   });
    EXPECT_EQ(refused, "invalid request, already fading group > SE");
    std::vector<float> volumes;
    // The first frame sets the start volume and the steps follow it, so a 1 s fade at 0.25 s per
    // frame needs five frames: 0, 0.25, 0.5, 0.75, 1. Quarters are exact in binary, which allows
    // the plain comparison below.
    for (int frame = 0; frame < 5; ++frame)
    {
        loop.RunFrame(Step);
        volumes.push_back(audio->FetchVolume("BGM"));
    }
    EXPECT_EQ(volumes, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
    // A fresh fade may start now; a zero-time fade sets the end at once.
    int zero = 0;
    audio->Fade("SE", 0, 1, 0.3f).Subscribe([&](const Engine::Unit&) { ++zero; });
    EXPECT_EQ(zero, 1);
    EXPECT_FLOAT_EQ(audio->FetchVolume("SE"), 0.3f);
}

TEST_F(AudioMixerOperatorTest, ACancelledFadeNeverEmitsAndLeavesTheVolumeWhereItWas)
{
    auto audio = SetUpOperator();
    int heard = 0;
    auto fade = audio->Fade("BGM", 1, 0, 1);
    fade.Subscribe([&](const Engine::Unit&) { ++heard; });
    // Three frames bring the volume to 0, 0.25 and then 0.5, where the cancel leaves it. The four
    // frames after it would have been enough to finish the fade.
    loop.RunFrames(3, Step);
    audio->CancelFade();
    loop.RunFrames(4, Step);
    EXPECT_EQ(heard, 0);
    EXPECT_FLOAT_EQ(audio->FetchVolume("BGM"), 0.5f);
    // Subscribing after the cancel is silent too: no late end is replayed.
    fade.Subscribe([&](const Engine::Unit&) { ++heard; });
    EXPECT_EQ(heard, 0);
}

TEST_F(AudioMixerOperatorTest, ACrossFadeMovesBothGroupsAndRefusesOtherPairsWhileItRuns)
{
    auto audio = SetUpOperator();
    int heard = 0;
    // After the duration come the start and end volume of the outgoing group, then those of the
    // incoming one: BGM goes from 1 to 0 while SE goes from 0 to 1.
    audio->CrossFade("BGM", "SE", 0.5f, 1, 0, 0, 1).Subscribe([&](const Engine::Unit&) { ++heard; });
    // The same pair in the same order joins the running cross-fade, so the 2 s are ignored and
    // both subscribers are counted when the first one ends.
    audio->CrossFade("BGM", "SE", 2, 1, 0, 0, 1).Subscribe([&](const Engine::Unit&) { ++heard; });
    // Swapping the two groups makes it a different pair, which is refused. The error handlers are
    // empty because the log lines are what gets checked.
    audio->CrossFade("SE", "BGM", 2, 1, 0, 0, 1)
        .Subscribe([](const Engine::Unit&) {}, [](std::exception_ptr) {});
    audio->CrossFade("BGM", "Voice", 2, 1, 0, 0, 1)
        .Subscribe([](const Engine::Unit&) {}, [](std::exception_ptr) {});
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "invalid access, overlap group. outGroup-> SE , inGroup-> BGM"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "invalid access, unregister group. requestGroups-> BGM,Voice,"));
    // A fade runs independently of the cross-fade.
    audio->Fade("BGM", 0, 0, 0.2f);
    loop.RunFrames(2, Step);
    EXPECT_FLOAT_EQ(audio->FetchVolume("BGM"), 0.5f);
    EXPECT_FLOAT_EQ(audio->FetchVolume("SE"), 0.5f);
    loop.RunFrame(Step);
    EXPECT_EQ(heard, 2);
    EXPECT_FLOAT_EQ(audio->FetchVolume("BGM"), 0);
    EXPECT_FLOAT_EQ(audio->FetchVolume("SE"), 1);
}

TEST_F(AudioMixerOperatorTest, UseBeforeSetupIsReportedAsAnInvalidAccess)
{
    // Without Setup() the call logs an error and returns; it doesn't throw.
    AudioMixerOperator::Instance()->Play("BGM", "Audio/BGM/a", false, false);
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Error, "invalid access, not initialized. view is null?-> True"));
}
