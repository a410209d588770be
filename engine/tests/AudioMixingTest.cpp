/*
 * Plays clips of constant value through AudioSource and AudioMixer into an AudioCapture and
 * measures the peaks, so volumes, group gains and limiting can be checked as plain products and
 * sums. The capture grows with each frame; a test that wants only the newest sound notes
 * FrameCount first and passes it to PeakFrom. The later tests load mixer and WAV files and feed
 * malformed mixer text to the parser.
 */
#include "support/LoopFixture.h"
#include "support/PackageFolder.h"

#include "engine/Assets/Resources.h"
#include "engine/Audio/AudioCapture.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/SoftwareMixer.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"

#include <cmath>
#include <cstring>
#include <random>

namespace
{
// Shared by the clips and the capture, so at normal pitch one clip frame fills one output frame.
constexpr int Rate = 48000;

// A clip of constant samples, so peaks read amplitudes directly.
std::shared_ptr<Engine::AudioClip> Constant(float value, float seconds, int channels = 1)
{
    // The length is cut to whole frames before it is multiplied by the channels, so no frame is
    // left incomplete: 0.5 s gives 24000 frames.
    return std::make_shared<Engine::AudioClip>(
        "Constant", Rate, channels,
        std::vector<float>(static_cast<std::size_t>(seconds * Rate) * channels, value));
}

// A 16-bit mono PCM WAV written byte by byte, independently of AudioClip's writer.
std::string Wav(const std::vector<std::int16_t>& samples)
{
    // Appends the low bytes of the value, lowest first, as WAV requires: 0x1234 in two bytes
    // becomes 34 12.
    auto le = [](std::string& out, std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
        {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    std::string out = "RIFF";
    // This size counts what follows the field: 36 bytes of remaining header plus two per sample,
    // so 42 for three samples.
    le(out, 36 + static_cast<std::uint32_t>(samples.size() * 2), 4);
    out += "WAVEfmt ";
    // The format fields must keep this order and these widths: chunk size, PCM, one channel,
    // sample rate, bytes per second, bytes per frame, bits per sample.
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, Rate, 4);
    le(out, Rate * 2, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out += "data";
    le(out, static_cast<std::uint32_t>(samples.size() * 2), 4);
    for (auto sample : samples)
    {
        // The cast keeps the two's complement bits: -16384 becomes 0xC000, written as 00 C0.
        le(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

class AudioMixingTest : public LoopFixture
{
protected:
    AudioMixingTest()
    {
        Engine::SceneManager::CreateScene("Audio");
        // The capture is a member with an initialiser, so it already exists when the constructor
        // body runs, although it is declared last.
        Engine::SoftwareMixer::SetOutput(capture);
    }

    // BGM and SE both hang below Master. An exposed parameter sets its group's volume in decibels
    // unless it names another target, as BGM_Pitch does.
    std::shared_ptr<Engine::AudioMixer> Mixer()
    {
        return std::make_shared<Engine::AudioMixer>(
            "Mixer",
            std::vector<Engine::AudioMixer::GroupDescription>{
                {"Master", ""}, {"BGM", "Master"}, {"SE", "Master"}},
            std::vector<Engine::AudioMixer::ExposedParameter>{
                {"Master", "Master"},
                {"BGM", "BGM"},
                {"BGM_Pitch", "BGM", Engine::AudioMixer::ParameterTarget::Pitch}});
    }

    std::shared_ptr<Engine::AudioSource>
    Source(const std::shared_ptr<Engine::AudioMixerGroup>& group = nullptr)
    {
        auto source = Engine::GameObject::Create("Source")->AddComponent<Engine::AudioSource>();
        source->SetOutputAudioMixerGroup(group);
        return source;
    }

    std::shared_ptr<Engine::AudioCapture> capture = std::make_shared<Engine::AudioCapture>(Rate);
};
} // namespace

TEST_F(AudioMixingTest, ASourceAtHalfThroughAGroupAtMinusSixDecibelsPlaysAtAQuarter)
{
    auto mixer = Mixer();
    // 20 times log10 of 0.5 is about -6.02 dB, a gain of one half.
    ASSERT_TRUE(mixer->SetFloat("BGM", 20 * std::log10(0.5f)));
    auto source = Source(mixer->FindMatchingGroups("BGM").front());
    source->SetClip(Constant(0.8f, 1));
    source->SetVolume(0.5f);
    source->Play();
    loop.RunFrames(6);
    // 0.8 from the clip, halved by the source and halved again by the group, leaves 0.2.
    EXPECT_NEAR(capture->PeakFrom(0), 0.8f * 0.25f, 1e-4);
    // The master's gain applies to every group below it.
    mixer->SetFloat("Master", -80);
    // Marks the end of the louder part, which would otherwise set the peak. At -80 dB the gain is
    // 0.0001, so 0.2 falls to 0.00002.
    const auto before = capture->FrameCount();
    loop.RunFrame();
    EXPECT_NEAR(capture->PeakFrom(before), 0.8f * 0.25f * 1e-4f, 1e-6);
}

// Taps of a long chain pile up one a frame over the music: the sum would reach 2.3; the
// captured output stays within full scale, and quiet sound afterwards plays untouched again.
TEST_F(AudioMixingTest, ManySoundsAtOnceAreLimitedBelowFullScaleAndQuietOnesPassUntouched)
{
    auto music = Source();
    music->SetClip(Constant(0.5f, 10));
    music->SetLoop(true);
    music->Play();
    std::vector<std::shared_ptr<Engine::AudioSource>> taps;
    for (int i = 0; i < 12; ++i)
    {
        taps.push_back(Source());
        // For even i the two shots cancel out; for odd i they add 0.3. Six odd taps give 1.8, and
        // with the music at 0.5 the sum is 2.3.
        taps.back()->PlayOneShot(Constant(i % 2 ? 0.15f : -0.15f, 0.5f));
        taps.back()->PlayOneShot(Constant(0.15f, 0.5f));
        loop.RunFrame();
    }
    loop.RunFrames(3);
    EXPECT_LE(capture->PeakFrom(0), 1.0f);
    // The lower bound catches a limiter that turns the mix down much further than full scale
    // demands.
    EXPECT_GE(capture->PeakFrom(0), 0.9f);
    // Once the taps have ended and the gain has recovered, the music is back at its level.
    loop.RunFrames(150);
    const auto before = capture->FrameCount();
    loop.RunFrame();
    EXPECT_NEAR(capture->PeakFrom(before), 0.5f, 1e-3);
}

TEST_F(AudioMixingTest, OneShotsPlayOverTheClipAndAClipThatDoesNotLoopEnds)
{
    auto source = Source();
    source->SetClip(Constant(0.25f, 0.1f));
    source->Play();
    // The volume scale halves the shot to 0.25, which joins the clip's own 0.25 for the peak of
    // 0.5 below.
    source->PlayOneShot(Constant(0.5f, 0.05f), 0.5f);
    loop.RunFrame();
    EXPECT_NEAR(capture->PeakFrom(0), 0.5f, 1e-5);
    EXPECT_EQ(capture->FrameCount(), 800u); // one frame of 1/60 s at 48 kHz
    // The 0.1 s clip holds 4800 frames, which six steps of 800 use up; with the step already run,
    // the source is past its end.
    loop.RunFrames(6);
    EXPECT_FALSE(source->IsPlaying());
    const auto silentFrom = capture->FrameCount();
    loop.RunFrame();
    // Compared without tolerance: once nothing plays, the output must be exact silence.
    EXPECT_EQ(capture->PeakFrom(silentFrom), 0);

    source->SetLoop(true);
    source->Play();
    loop.RunFrames(12);
    EXPECT_TRUE(source->IsPlaying());
    // Even a looping source stops when its object is switched off.
    source->GameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioMixingTest, GroupPitchInPercentChangesThePlaybackSpeed)
{
    auto mixer = Mixer();
    // Pitch is given in percent, so 200 means double speed.
    mixer->SetFloat("BGM_Pitch", 200);
    float pitch = 0;
    ASSERT_TRUE(mixer->GetFloat("BGM_Pitch", pitch));
    EXPECT_FLOAT_EQ(pitch, 200);
    auto source = Source(mixer->FindMatchingGroups("BGM").front());
    source->SetClip(Constant(0.1f, 1));
    source->Play();
    // 15 frames of 1/60 s are 0.25 s of output, in which the doubled speed moves the clip on by
    // 0.5 s.
    loop.RunFrames(15, 1.0f / 60);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3);
}

TEST_F(AudioMixingTest, MixerFilesAndWavFilesLoadFromTheBuiltInResources)
{
    PackageFolder package;
    package.WriteResource("Audio/Mixer/InGame.mixer",
                          R"({"groups": [{"name": "Master"}, {"name": "SE", "parent": "Master"}],
                              "exposedParameters": [{"name": "SE", "group": "SE"}]})");
    package.WriteResource("Audio/SE/tap.wav", Wav({16384, -16384, 8192}));
    auto mixer = Engine::Resources::Load<Engine::AudioMixer>("Audio/Mixer/InGame");
    ASSERT_TRUE(mixer);
    // An empty path matches every group; a path with slashes, as in the next check, follows the
    // tree from parent to child.
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 2u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/SE").front()->Name(), "SE");
    auto clip = Engine::Resources::Load<Engine::AudioClip>("Audio/SE/tap");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleFrames(), 3u);
    // 16-bit samples are scaled by 32768, so -16384 reads as -0.5.
    EXPECT_FLOAT_EQ(clip->Samples()[1], -0.5f);
}

TEST_F(AudioMixingTest, MalformedMixerFilesAreRefusedWithTheirName)
{
    // In turn: text that is no JSON, a parent that is not declared, a parameter for an unknown
    // group, and an unknown target.
    for (
        const char* text :
        {"not json", R"({"groups": [{"name": "SE", "parent": "Master"}]})",
         R"({"groups": [{"name": "A"}], "exposedParameters": [{"name": "p", "group": "B"}]})",
         R"({"groups": [{"name": "A"}], "exposedParameters": [{"name": "p", "group": "A", "target": "pan"}]})"})
    {
        try
        {
            Engine::AudioMixer::FromJson("Broken", text);
            // Reached only when nothing was thrown. It records the failure with the offending text
            // and lets the remaining cases run.
            ADD_FAILURE() << text;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_TRUE(std::string(error.what()).starts_with("AudioMixer Broken: not a mixer file"))
                << error.what();
        }
    }
}

TEST_F(AudioMixingTest, MutatedMixerFilesLoadOrFailCleanly)
{
    const std::string valid = R"({"groups": [{"name": "Master"}, {"name": "BGM", "parent": "Master"}],
        "exposedParameters": [{"name": "BGM", "group": "BGM", "target": "volume"}]})";
    // The fixed seed makes each round's text the same in every run.
    std::mt19937 random(13);
    for (int round = 0; round < 2000; ++round)
    {
        // Every round starts again from the valid text, so damage does not build up and many texts
        // stay close to valid.
        std::string text = valid;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int edit = 0; edit < edits; ++edit)
        {
            const auto at = random() % text.size();
            // Overwrites one byte, cuts out up to 8, or copies in a piece of up to 16 from
            // elsewhere in the text; near the end, erase and substr take just what is left.
            switch (random() % 3)
            {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                text.erase(at, 1 + random() % 8);
                break;
            default:
                text.insert(at, text.substr(random() % text.size(), 1 + random() % 16));
                break;
            }
            if (text.empty())
            {
                text = "{";
            }
        }
        try
        {
            auto mixer = Engine::AudioMixer::FromJson("Fuzzed", text);
            // Text that still parses must respect the group limit. A failure must be a
            // runtime_error, since any other exception escapes the catch and fails the test.
            EXPECT_LE(mixer->Groups().size(), Engine::AudioMixer::MaxGroups);
        }
        catch (const std::runtime_error&)
        {
        }
    }
}
