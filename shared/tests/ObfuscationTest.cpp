/*
 * Checks a XOR scrambler: single bytes chosen by an index list get one key, then the whole data
 * gets another.
 */
#include "shared/CredentialsObfuscator/Obfuscation.h"

#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

using CredentialsObfuscator::Obfuscation;
using Bytes = std::vector<std::uint8_t>;

TEST(ObfuscationTest, AppliesNoiseInOrderThenTheFoundationKeyAndRoundTrips)
{
    const Bytes plain{0x10, 0x20, 0x30, 0x40};
    // Index 1 twice cancels out, 9 is outside the data and skipped.
    const std::vector<int> noise{1, 2, 1, 9};
    auto scrambled = Obfuscation::DoObfuscate(plain, 4, noise, 0x0F, 0xA5);
    // Only index 2 keeps its noise: 0x30 ^ 0x0F is 0x3F, and 0x3F ^ 0xA5 is 0x9A.
    EXPECT_EQ(scrambled, (Bytes{0x10 ^ 0xA5, 0x20 ^ 0xA5, 0x30 ^ 0x0F ^ 0xA5, 0x40 ^ 0xA5}));
    // XOR undoes itself, so the same call with the same arguments restores the input.
    EXPECT_EQ(Obfuscation::DoObfuscate(scrambled, 4, noise, 0x0F, 0xA5), plain);
    // A block size of 0 is accepted; without noise only the last key acts, as in 0x10 ^ 0x01 =
    // 0x11.
    EXPECT_EQ(Obfuscation::DoObfuscate(plain, 0, {}, 0x0F, 0x01), (Bytes{0x11, 0x21, 0x31, 0x41}));
}

TEST(ObfuscationTest, DataShorterThanTheBlockSizeIsRefusedWithTheErrorLog)
{
    Engine::ScopedTestLog log;
    EXPECT_TRUE(Obfuscation::DoObfuscate(Bytes(3), 4, {}, 1, 1).empty());
    EXPECT_EQ(log->Messages(Engine::LogType::Error),
              std::vector<std::string>{"invalid blockSize, must data.length or lass"});
    // Four bytes for a block size of 4 is the shortest length that passes.
    EXPECT_EQ(Obfuscation::DoObfuscate(Bytes(4), 4, {}, 1, 1).size(), 4u);
}
