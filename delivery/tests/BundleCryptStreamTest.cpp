/*
 * Runs reads and writes through a BundleCryptStream laid over an in-memory stream and compares the
 * bytes with what the cipher gives when called directly. One test checks content at several
 * offsets, one the bounds of the transformed range, one the position handed to the cipher on
 * writes and reads. The last opens a path that does not exist and expects an empty answer with a
 * logged error.
 */
#include "delivery/Crypt/BundleCryptStream.h"
#include "delivery/Log/LoggerInstance.h"
#include "delivery/tests/support/XorTestCipher.h"

#include "engine/Files/MemoryStream.h"
#include "engine/Log/ProcessLogger.h"
#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Courier;

namespace
{
// Counts up from 7 and wraps at 256, so index 248 holds 255 and index 249 holds 0. Neighbouring
// bytes differ, which makes a block taken from a slightly wrong offset fail the comparison.
std::vector<std::uint8_t> Plain(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
    return bytes;
}
} // namespace

// Blocks read at any position decipher to the plain bytes: the stream passes the position
// the cipher needs, and seeking goes to the ciphered file's positions.
TEST(BundleCryptStreamTest, ReadsAnyBlockAtAnyOffset)
{
    auto crypt = std::make_shared<ByteXorCipher>(0xa7);
    const auto plain = Plain(1000);
    auto ciphered = plain;
    crypt->Encrypt(ciphered, 0, ciphered.size(), 0);
    BundleCryptStream stream(std::make_unique<Engine::MemoryStream>(ciphered), crypt);
    EXPECT_EQ(stream.Length(), 1000);
    for (auto [at, size] :
         std::vector<std::pair<int, int>>{{0, 1000}, {999, 1}, {3, 17}, {512, 300}, {998, 10}})
    {
        stream.SetPosition(at);
        std::vector<std::uint8_t> block(static_cast<std::size_t>(size));
        auto read = stream.Read(block, 0, block.size());
        // A block that runs past the end is cut short: at 998 with size 10, min(10, 1000 - 998)
        // expects 2 bytes.
        ASSERT_EQ(read,
                  std::min<std::size_t>(static_cast<std::size_t>(size), 1000 - static_cast<std::size_t>(at)));
        EXPECT_TRUE(
            std::equal(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read), plain.begin() + at))
            << "block at " << at;
    }
}

TEST(BundleCryptStreamTest, ReadTransformsExactlyTheRequestedRange)
{
    auto crypt = std::make_shared<ByteXorCipher>(0xff);
    BundleCryptStream stream(std::make_unique<Engine::MemoryStream>(std::vector<std::uint8_t>(4, 0x0f)),
                             crypt);
    std::vector<std::uint8_t> buffer(16, 0x11);
    EXPECT_EQ(stream.Read(buffer, 8, 4), 4u);
    for (std::size_t i = 0; i < buffer.size(); ++i)
    {
        // Indexes 8 to 11 change, 0x0f ^ 0xff giving 0xf0; the untouched 0x11 on both sides shows
        // that offset and count are honoured.
        EXPECT_EQ(buffer[i], i >= 8 && i < 12 ? 0xf0 : 0x11) << i;
    }
}

// The position given to the cipher is the base stream's after a read and before a write.
TEST(BundleCryptStreamTest, PassesTheStreamPositionToTheCipher)
{
    auto crypt = std::make_shared<PositionXorCipher>();
    auto base = std::make_unique<Engine::MemoryStream>();
    // The stream takes over the base, so this raw pointer is good only while the stream lives.
    auto* memory = base.get();
    BundleCryptStream stream(std::move(base), crypt);
    auto data = Plain(8);
    auto written = data;
    stream.Write(written, 0, 4);
    stream.Write(written, 4, 4);
    EXPECT_NE(written, data) << "the caller's buffer is left ciphered";
    auto expected = data;
    PositionXorCipher().Encrypt(std::span(expected).subspan(0, 4), 0, 4, 0);
    PositionXorCipher().Encrypt(std::span(expected).subspan(4, 4), 0, 4, 4);
    EXPECT_EQ(memory->Bytes(), expected);

    stream.SetPosition(0);
    std::vector<std::uint8_t> back(8);
    stream.Read(back, 0, 8);
    auto decoded = memory->Bytes();
    // Reading eight bytes from 0 leaves the base at 8, so the expected decryption uses 8, whereas
    // the two writes used 0 and 4.
    PositionXorCipher().Decrypt(decoded, 0, 8, 8);
    EXPECT_EQ(back, decoded);
}

TEST(BundleCryptStreamTest, FromFileOnAMissingFileLogsAndAnswersEmpty)
{
    Engine::ScopedTestLog log;
    LoggerInstance::Instance().Setup(std::make_shared<Engine::ProcessLogger>());
    EXPECT_FALSE(BundleCryptStream::FromFile("/nonexistent/Manifest", std::make_shared<ByteXorCipher>()));
    EXPECT_TRUE(log->Contains(Engine::LogType::Error,
                              "Courier file read error, file is don't Exists.path:/nonexistent/Manifest"));
    // The logger instance outlives this test, so the logger installed above is taken out again.
    LoggerInstance::Instance().Setup(nullptr);
}
