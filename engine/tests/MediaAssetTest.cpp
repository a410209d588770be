/*
 * Checks that textures, sounds and video clips decode from bytes, survive encoding and decoding
 * again, and throw a runtime_error on damaged input. Two small byte tables from other encoders are
 * the input, so decoders are not tested only against what this engine writes. The tables are
 * shared constants, and a test that needs damaged bytes alters its own copy.
 */
#include "engine/Assets/Texture2D.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Video/VideoClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace
{

// Lets the tables be written as plain hex numbers, since an int does not convert to std::byte by
// itself. A value above 255 would keep just its low eight bits.
std::vector<std::byte> Bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> out;
    for (int v : values)
        out.push_back(static_cast<std::byte>(v));
    return out;
}

// A 2×1 RGB PNG (red, blue) written by a hand-rolled encoder outside the project.
const std::vector<std::byte> RedBluePng =
    Bytes({0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
           0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
           0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
           0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x04, 0xff, 0x01, 0x07, 0x00, 0x01, 0xff, 0xe2, 0x23,
           0x9e, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82});

// Mono 16-bit WAV at 8 kHz holding 0, 16384, -32768, written by Python's wave module.
const std::vector<std::byte> ThreeSampleWav = Bytes(
    {0x52, 0x49, 0x46, 0x46, 0x2a, 0x00, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6d, 0x74, 0x20, 0x10,
     0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x40, 0x1f, 0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0x02, 0x00,
     0x10, 0x00, 0x64, 0x61, 0x74, 0x61, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x80});

TEST(MediaAssetTest, PngFromOutsideDecodesAndRoundTrips)
{
    const auto texture = Engine::Texture2D::FromPng("redblue", RedBluePng);
    ASSERT_EQ(texture->Width(), 2);
    ASSERT_EQ(texture->Height(), 1);
    // Pixels come out with four bytes each even though the file has no alpha: 2 * 1 * 4 = 8
    // values, with alpha filled in as 255.
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));

    const auto again = Engine::Texture2D::FromPng("again", texture->EncodePng());
    EXPECT_EQ(again->Pixels(), texture->Pixels());
    // Equal pixels encode to equal bytes, although the two textures have different names.
    EXPECT_EQ(texture->EncodePng(), again->EncodePng());
}

TEST(MediaAssetTest, WavFromOutsideDecodesAndRoundTrips)
{
    const auto clip = Engine::AudioClip::FromWav("tone", ThreeSampleWav);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->Channels(), 1);
    // Samples are scaled by 1/32768: 16384 becomes 0.5 and -32768 becomes -1. These values are
    // exact in a float, so they can be compared without a tolerance.
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.0f, 0.5f, -1.0f}));
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 8000.0f);

    const auto again = Engine::AudioClip::FromWav("again", clip->EncodeWav());
    ASSERT_EQ(again->Samples().size(), 3u);
    // Going back through 16 bits may move a sample by a step of 1/32768, about 0.00003, which the
    // tolerance allows.
    EXPECT_NEAR(again->Samples()[1], 0.5f, 1e-4f);
}

TEST(MediaAssetTest, VideoRoundTripsAndPicksFramesByTime)
{
    auto red = Engine::Texture2D::FromPng("red", RedBluePng);
    Engine::VideoClip clip("clip", 2, {red, red, red});
    // Three frames at 2 frames per second last 3 / 2 = 1.5 seconds.
    EXPECT_DOUBLE_EQ(clip.Length(), 1.5);
    const auto again = Engine::VideoClip::FromBytes("again", clip.Encode());
    EXPECT_EQ(again->FrameCount(), 3u);
    // 0.9 seconds at 2 frames per second is 1.8, which is cut down to frame 1, not rounded to 2.
    EXPECT_EQ(again->FrameAt(0.9), again->Frames()[1]);
    // A time past the end gives the last frame.
    EXPECT_EQ(again->FrameAt(99.0), again->Frames()[2]);
}

TEST(MediaAssetTest, DamagedFilesFailWithTheirName)
{
    auto truncatedPng = RedBluePng;
    truncatedPng.resize(40);
    auto longChunkWav = ThreeSampleWav;
    // One byte changes while the size stays that of the good file, so looking at the total size
    // alone would not reject it.
    longChunkWav[40] = std::byte{0xff};
    const std::vector<std::byte> empty;
    EXPECT_THROW(Engine::Texture2D::FromPng("cut", truncatedPng), std::runtime_error);
    EXPECT_THROW(Engine::Texture2D::FromPng("cut", empty), std::runtime_error);
    EXPECT_THROW(Engine::AudioClip::FromWav("cut", longChunkWav), std::runtime_error);
    EXPECT_THROW(Engine::AudioClip::FromWav("cut", empty), std::runtime_error);
    EXPECT_THROW(Engine::VideoClip::FromBytes("cut", empty), std::runtime_error);
    try
    {
        Engine::Texture2D::FromPng("named", truncatedPng);
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("named"), std::string::npos);
    }
}

} // namespace
