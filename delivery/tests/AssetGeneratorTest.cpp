/*
 * Exercises the generator that turns JSON descriptions into picture, sound and video files. Valid
 * descriptions are generated, decoded again by the engine's own PNG and WAV readers and checked by
 * pixel or sample, so encoding and decoding are covered along with the drawing and synthesis.
 * Invalid ones must end in a CourierException that names the asset and the problem. The last test
 * damages valid descriptions at random from a fixed seed and accepts either outcome, an asset or
 * that exception.
 */
#include "delivery/Build/AssetGenerator.h"
#include "delivery/Build/ToneDescription.h"
#include "delivery/CourierException.h"

#include "engine/Assets/Texture2D.h"
#include "engine/Audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

using namespace Courier;
using Kind = AssetGenerator::Kind;

namespace
{
// Goes through the encoded PNG, so pixel checks see what a loader of the file would see. A wrong
// type name is reported but does not stop the test.
std::shared_ptr<Engine::Texture2D> Picture(const std::string& description)
{
    auto generated = AssetGenerator::Generate("Sprite/test", Kind::Picture, description);
    EXPECT_EQ(generated.typeName, "Texture2D");
    return Engine::Texture2D::FromPng("test", std::as_bytes(std::span(generated.bytes)));
}

std::shared_ptr<Engine::AudioClip> Sound(const std::string& description)
{
    auto generated = AssetGenerator::Generate("Audio/test", Kind::Sound, description);
    EXPECT_EQ(generated.typeName, "AudioClip");
    return Engine::AudioClip::FromWav("test", std::as_bytes(std::span(generated.bytes)));
}

std::array<int, 4> Pixel(const Engine::Texture2D& texture, int x, int y)
{
    // Pixels lie row after row with four bytes each, so in a 32 pixel wide texture (16, 3) starts
    // at byte (3 * 32 + 16) * 4 = 448. The caller keeps x and y inside the texture; nothing is
    // checked here.
    const auto* p = &texture.Pixels()[static_cast<std::size_t>((y * texture.Width() + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// A video of 1024 x 1024 frames, each of five layers over the whole frame.
std::string VideoOfFullLayers(int frames)
{
    // One layer covers 1,048,576 pixels, so each frame adds 5,242,880 to the layer total while
    // adding only 1,048,576 to the frame total. With 16 frames the layers reach 83,886,080 and
    // pass the limit of 67,108,864, while the frames come to exactly 16,777,216, which is still
    // allowed. Only the layer limit can therefore refuse that video.
    std::string layer =
        R"({"shape": "rectangle", "origin": [0, 0], "size": [1024, 1024], "fill": "#ffffff"})";
    std::string frame = R"({"size": [1024, 1024], "layers": [)" + layer + "," + layer + "," + layer + "," +
                        layer + "," + layer + "]}";
    std::string video = R"({"frameRate": 4, "frames": [)" + frame;
    // The first frame is already in the text, so the loop starts at 1 and each further frame
    // brings its own comma. A count below 1 still gives one frame.
    for (int i = 1; i < frames; ++i)
    {
        video += "," + frame;
    }
    return video + "]}";
}

// The outline of width 3 takes the ring between radius 11 and 14, leaving the fill visible inside
// it.
const char* const Circle = R"({"size": [32, 32], "layers": [
    {"shape": "circle", "center": [16, 16], "radius": 14, "fill": "#ff0000", "outline": "#0000ff", "width": 3}]})";
} // namespace

// A circle: its inside filled, its outline inside the edge, the corners transparent and the
// edge pixels partly covered.
TEST(AssetGeneratorTest, DrawsShapesWithAntiAliasedEdges)
{
    auto circle = Picture(Circle);
    ASSERT_EQ(circle->Width(), 32);
    EXPECT_EQ(Pixel(*circle, 16, 16), (std::array<int, 4>{255, 0, 0, 255}));
    // The centre of this pixel is (16.5, 3.5), about 12.5 from the circle's centre and so within
    // the blue ring from 11 to 14.
    EXPECT_EQ(Pixel(*circle, 16, 3), (std::array<int, 4>{0, 0, 255, 255}))
        << "the outline is inside the edge";
    EXPECT_EQ(Pixel(*circle, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(*circle, 31, 31)[3], 0);
    int partial = 0;
    for (int x = 0; x < 32; ++x)
    {
        // Row 6 has its pixel centres 9.5 above the circle's centre, where the edge is about 10.3
        // to either side. It crosses pixels 5 and 26, which gives the two partly covered pixels
        // expected at least.
        int alpha = Pixel(*circle, x, 16 - 10)[3];
        partial += alpha > 0 && alpha < 255;
    }
    EXPECT_GE(partial, 2) << "the edge is anti-aliased";
}

// Layers blend over what lies below; letters of the built-in font land on whole pixels at an
// integer scale.
TEST(AssetGeneratorTest, BlendsLayersAndDrawsLetters)
{
    auto picture = Picture(R"({"size": [40, 20], "layers": [
        {"shape": "rectangle", "origin": [0, 0], "size": [40, 20], "fill": "#ff0000"},
        {"shape": "rectangle", "origin": [20, 0], "size": [20, 20], "fill": [0, 0, 255, 128]},
        {"shape": "text", "text": "I", "center": [10, 10], "scale": 2, "color": "#ffffff"}]})");
    // Blue with alpha 128 over opaque red leaves 255 * 127 / 255 = 127 of red and adds 128 of
    // blue. The tolerance of 1 allows for rounding, but alpha must stay full because the layer
    // below is opaque.
    auto blended = Pixel(*picture, 30, 10);
    EXPECT_EQ(blended[3], 255);
    EXPECT_NEAR(blended[0], 127, 1);
    EXPECT_NEAR(blended[2], 128, 1);
    // "I" is 5 x 7 font pixels, 10 x 14 here from (5, 3): its stem is the middle column.
    EXPECT_EQ(Pixel(*picture, 10, 10), (std::array<int, 4>{255, 255, 255, 255}));
    // At scale 2 the letter's first font column covers x 5 and 6, the second 7 and 8, and the stem
    // 9 and 10. In the top row the first column stays empty and the second is drawn.
    EXPECT_EQ(Pixel(*picture, 6, 10), (std::array<int, 4>{255, 0, 0, 255})) << "beside the stem";
    EXPECT_EQ(Pixel(*picture, 6, 3), (std::array<int, 4>{255, 0, 0, 255})) << "left of the top bar";
    EXPECT_EQ(Pixel(*picture, 8, 3), (std::array<int, 4>{255, 255, 255, 255})) << "the top bar";
}

TEST(AssetGeneratorTest, TheSameDescriptionGivesTheSameBytes)
{
    // Noise is the wave most likely to differ between runs, so this also requires its samples to
    // follow from the description alone.
    const std::string tone = R"({"rate": 8000, "notes": [{"note": "A4", "duration": 0.2, "wave": "noise"}]})";
    EXPECT_EQ(AssetGenerator::Generate("a", Kind::Picture, Circle).bytes,
              AssetGenerator::Generate("a", Kind::Picture, Circle).bytes);
    EXPECT_EQ(AssetGenerator::Generate("a", Kind::Sound, tone).bytes,
              AssetGenerator::Generate("a", Kind::Sound, tone).bytes);
}

TEST(AssetGeneratorTest, NoteNamesFollowEqualTemperament)
{
    EXPECT_DOUBLE_EQ(*ToneDescription::NoteFrequency("A4"), 440.0);
    EXPECT_DOUBLE_EQ(*ToneDescription::NoteFrequency("A5"), 880.0);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.626.
    EXPECT_NEAR(*ToneDescription::NoteFrequency("C4"), 261.626, 1e-3);
    EXPECT_DOUBLE_EQ(*ToneDescription::NoteFrequency("C#5"), *ToneDescription::NoteFrequency("Db5"));
    // Refused are a missing or unknown letter, a lower-case letter, a missing octave, an octave of
    // two digits and a negative one. The result is an empty optional, not an exception.
    for (const char* bad : {"", "H4", "A", "A10", "a4", "A#", "Ab-1"})
    {
        EXPECT_FALSE(ToneDescription::NoteFrequency(bad)) << bad;
    }
}

// A melody lays its notes one after the other; the pass is the given length, repeated
// exactly; the envelope starts and ends in silence.
TEST(AssetGeneratorTest, SynthesisesTracksAndRepeats)
{
    auto clip = Sound(R"({"rate": 8000, "length": 0.5, "repeat": 3, "tracks": [
        {"melody": "A4 - | A5:2", "beat": 0.1, "hold": 1, "volume": 1, "wave": "square", "attack": 0.01,
         "release": 0.01}]})");
    ASSERT_EQ(clip->Frequency(), 8000);
    // One pass is 0.5 s * 8000 = 4000 frames, and three passes give 12000. The checks below index
    // samples by frame, which holds for a single channel.
    ASSERT_EQ(clip->SampleFrames(), 3u * 4000);
    const auto& samples = clip->Samples();
    EXPECT_NEAR(samples[0], 0.0f, 1e-3);
    for (std::size_t i = 0; i < 4000; ++i)
    {
        ASSERT_EQ(samples[i], samples[i + 4000]);
        ASSERT_EQ(samples[i], samples[i + 8000]);
    }
    // Finds the largest magnitude in the half-open range [from, to). A beat of 0.1 s is 800
    // frames, so A4 fills 0 to 800, the rest 800 to 1600 and A5 1600 to 3200; the bar sign takes
    // no time. The ranges asked for below stay clear of the 80 frames of attack and release at the
    // ends of each note.
    auto loudest = [&](std::size_t from, std::size_t to)
    {
        float peak = 0;
        for (auto i = from; i < to; ++i)
        {
            peak = std::max(peak, std::abs(samples[i]));
        }
        return peak;
    };
    EXPECT_GT(loudest(100, 700), 0.9f) << "A4 in the first beat";
    EXPECT_EQ(loudest(810, 1590), 0.0f) << "the rest";
    EXPECT_GT(loudest(1700, 3100), 0.9f) << "A5 over two beats";
    EXPECT_EQ(loudest(3210, 4000), 0.0f) << "the end of the pass";
}

// Bad descriptions are refused with the asset's name and what is wrong, before anything big
// is allocated.
TEST(AssetGeneratorTest, RefusesBadDescriptionsNamingTheAsset)
{
    struct Case
    {
        Kind kind;
        std::string description;
        const char* problem;
    };
    // Several entries sit right at a limit. A side of 4097 is refused while 4096 passes the size
    // check, and four full layers of 4096 x 4096 make exactly 67,108,864 pixels, so the fifth is
    // what exceeds it. A single 4096 x 4096 frame likewise uses up the 16,777,216 allowed for a
    // video, and the second goes over. Durations count repeats and start times: 7 * 10 s and 50 +
    // 20 s both last 70 s. Layers, notes and frames are numbered from 1 in the messages.
    const Case cases[] = {
        {Kind::Picture, "not json", "not valid JSON"},
        {Kind::Picture, "[1, 2]", "not a JSON object"},
        {Kind::Picture, R"({"size": [0, 10], "layers": [{"shape": "circle"}]})", "\"size\" must be"},
        {Kind::Picture, R"({"size": [4097, 10], "layers": []})", "\"size\" must be"},
        {Kind::Picture, R"({"size": [10.5, 10], "layers": []})", "whole pixels"},
        {Kind::Picture, R"({"size": [10, 10], "layers": []})", "\"layers\" must be a list of 1 to 256"},
        {Kind::Picture, R"({"size": [10, 10], "layers": [{"shape": "blob", "fill": "#fff000"}]})",
         "layer 1: unknown shape \"blob\""},
        {Kind::Picture,
         R"({"size": [10, 10], "layers": [{"shape": "circle", "center": [5, 5], "radius": 3, "fill": "red"}]})",
         "\"fill\" must be a colour"},
        {Kind::Picture,
         R"({"size": [10, 10], "layers": [{"shape": "circle", "center": [5, 5], "radius": 3}]})",
         "needs a \"fill\" or an \"outline\""},
        {Kind::Picture,
         R"({"size": [10, 10], "layers": [{"shape": "text", "text": "a~", "center": [5, 5], "scale": 1,
             "color": "#ffffff"}]})",
         "cannot draw \"a~\""},
        {Kind::Picture,
         R"({"size": [10, 10], "layers": [{"shape": "polygon", "points": [[0, 0], [1, 1]], "fill": "#ffffff"}]})",
         "at least 3 points"},
        {Kind::Picture,
         R"({"size": [4096, 4096], "layers": [
             {"shape": "rectangle", "origin": [0, 0], "size": [4096, 4096], "fill": "#ffffff"},
             {"shape": "rectangle", "origin": [0, 0], "size": [4096, 4096], "fill": "#ffffff"},
             {"shape": "rectangle", "origin": [0, 0], "size": [4096, 4096], "fill": "#ffffff"},
             {"shape": "rectangle", "origin": [0, 0], "size": [4096, 4096], "fill": "#ffffff"},
             {"shape": "rectangle", "origin": [0, 0], "size": [4096, 4096], "fill": "#ffffff"}]})",
         "more than 67108864"},
        {Kind::Sound, R"({"notes": [{"note": "A4", "duration": -1}]})",
         "note 1: \"duration\" must be above 0"},
        {Kind::Sound, R"({"notes": [{"note": "A4", "duration": 0}]})", "\"duration\" must be above 0"},
        {Kind::Sound, R"({"notes": [{"note": "H4", "duration": 1}]})", "not a note name"},
        {Kind::Sound, R"({"notes": [{"note": 5, "duration": 1}]})", "\"note\" must be a number within 20"},
        {Kind::Sound, R"({"notes": [{"note": "A4", "duration": 1, "wave": "organ"}]})",
         "unknown wave \"organ\""},
        {Kind::Sound, R"({"rate": 1000000, "notes": [{"note": "A4", "duration": 1}]})", "\"rate\" must be"},
        {Kind::Sound, R"({"repeat": 7, "notes": [{"note": "A4", "duration": 10}]})", "lasts 70 s"},
        {Kind::Sound, R"({"notes": [{"note": "A4", "start": 50, "duration": 20}]})", "lasts 70 s"},
        {Kind::Sound, R"({"tracks": [{"melody": "A4:64 A4:64", "beat": 1}]})", "more than 60 s"},
        {Kind::Sound, R"({"tracks": [{"melody": "A4:x", "beat": 1}]})", "the beats of \"A4:x\""},
        {Kind::Sound, R"({"rate": 8000})", "needs \"notes\" or \"tracks\""},
        {Kind::Video, R"({"frameRate": 0, "frames": []})", "\"frameRate\" must be"},
        {Kind::Video,
         R"({"frameRate": 4, "frames": [
             {"size": [8, 8], "layers": [{"shape": "circle", "center": [4, 4], "radius": 3, "fill": "#ffffff"}]},
             {"size": [9, 8], "layers": [{"shape": "circle", "center": [4, 4], "radius": 3, "fill": "#ffffff"}]}]})",
         "frame 2: every frame must have the size of the first"},
        {Kind::Video,
         R"({"frameRate": 4, "frames": [
             {"size": [4096, 4096], "layers": [{"shape": "circle", "center": [4, 4], "radius": 3, "fill": "#ffffff"}]},
             {"size": [4096, 4096], "layers": [{"shape": "circle", "center": [4, 4], "radius": 3, "fill": "#ffffff"}]}]})",
         "the frames hold more than 16777216 pixels"},
        {Kind::Video, VideoOfFullLayers(16), "the frames' layers cover more than 67108864 pixels"},
    };
    for (const auto& c : cases)
    {
        try
        {
            AssetGenerator::Generate("Sprite/Piece/piece_09", c.kind, c.description);
            // Reached only if Generate returned. The try block takes the place of EXPECT_THROW
            // because the message has to be read; an exception of another type is not caught and
            // fails the test.
            ADD_FAILURE() << "accepted: " << c.description;
        }
        catch (const CourierException& e)
        {
            EXPECT_THAT(e.what(), testing::StartsWith("asset \"Sprite/Piece/piece_09\": ")) << c.description;
            EXPECT_THAT(e.what(), testing::HasSubstr(c.problem)) << c.description;
        }
    }
}

// Seeded damage to valid picture, tone and video descriptions (bytes flipped, cut short, numbers swapped for
// extreme ones) ends every generation with an asset or a CourierException.
TEST(AssetGeneratorTest, DamagedDescriptionsNeverCrash)
{
    const std::string picture = R"({"size": [24, 24], "layers": [
        {"shape": "star", "center": [12, 12], "radius": 11, "innerRadius": 5, "points": 5, "fill": "#ffcc00"},
        {"shape": "rectangle", "origin": [2, 2], "size": [20, 20], "radius": 4, "outline": "#000000", "width": 2},
        {"shape": "ellipse", "center": [12, 12], "radii": [6, 3], "fill": [1, 2, 3, 4]},
        {"shape": "line", "from": [0, 0], "to": [24, 24], "width": 2, "color": "#ffffff80"},
        {"shape": "polygon", "points": [[1, 1], [20, 3], [4, 22]], "fill": "#123456"},
        {"shape": "text", "text": "AB1", "center": [12, 12], "scale": 1.5, "color": "#ffffff"}]})";
    const std::string tone = R"({"rate": 8000, "length": 0.2, "repeat": 2,
        "notes": [{"note": "A5", "to": 440, "start": 0, "duration": 0.1, "wave": "square", "attack": 0.01}],
        "tracks": [{"melody": "C5 - E5:0.5 | G5", "beat": 0.03, "wave": "noise"}]})";
    const std::string video = R"({"frameRate": 4, "frames": [
        {"size": [16, 9], "layers": [{"shape": "circle", "center": [8, 4], "radius": 4, "fill": "#ff0000"}]},
        {"size": [16, 9], "layers": [{"shape": "text", "text": "GO", "center": [8, 4], "scale": 1, "color": "#ffffff"}]}]})";
    // Zero, negative, huge, tiny and just-over-limit numbers, along with values of the wrong JSON
    // type.
    const std::vector<std::string> extremes{"0",      "-1", "1e308", "4096", "-4096",
                                            "0.0001", "65", "\"x\"", "[]",   "null"};
    // The standard fixes this generator's sequence for a given seed, so a failing round comes back
    // on the next run.
    std::mt19937 random(15);
    int accepted = 0;
    for (int round = 0; round < 1500; ++round)
    {
        const std::array<std::pair<Kind, std::string>, 3> bases{
            {{Kind::Picture, picture}, {Kind::Sound, tone}, {Kind::Video, video}}};
        // The binding holds a copy, so the damage does not touch the base texts. Kinds take turns,
        // 500 rounds each, while the sort of damage is drawn at random.
        auto [kind, text] = bases[static_cast<std::size_t>(round) % bases.size()];
        switch (random() % 3)
        {
        case 0:
            for (int i = 0; i < 3; ++i)
            {
                // Writes a character from 32 to 127, so the text stays within ASCII.
                text[random() % text.size()] = static_cast<char>(random() % 96 + 32);
            }
            break;
        case 1:
            // The new length is at most size - 1, so at least one character is lost, and the text
            // may become empty.
            text = text.substr(0, random() % text.size());
            break;
        default:
        {
            // Collects where each run of digits begins. A number such as 1.5 counts twice, at the
            // 1 and at the 5.
            std::vector<std::size_t> digits;
            for (std::size_t i = 0; i < text.size(); ++i)
            {
                if (std::isdigit(static_cast<unsigned char>(text[i])) &&
                    (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1]))))
                {
                    digits.push_back(i);
                }
            }
            auto at = digits[random() % digits.size()];
            // Points count as part of the number: from the 1 of 1.5 the whole number is replaced,
            // from the 5 only the last digit. An end is always found because these undamaged texts
            // close with a brace.
            auto end = text.find_first_not_of("0123456789.", at);
            text.replace(at, end - at, extremes[random() % extremes.size()]);
            break;
        }
        }
        try
        {
            auto generated = AssetGenerator::Generate("fuzz", kind, text);
            EXPECT_FALSE(generated.bytes.empty());
            ++accepted;
        }
        catch (const CourierException&)
        {
        }
    }
    // Without this floor the test would also pass if every description were refused.
    EXPECT_GT(accepted, 100) << "most damage still leaves a description that draws";
}
