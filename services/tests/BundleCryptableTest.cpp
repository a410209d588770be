/*
 * Checks the rebuilt key and that the XOR cipher changes just the bytes of its range.
 */
#include "services/Resource/BundleCryptable.h"

#include <gtest/gtest.h>

using namespace Tessel;

TEST(BundleCryptableTest, KeyIsRebuiltFromItsTables)
{
    // Each value shifted right by its partner gives one decimal place: 16 >> 4, 28 >> 2 and 192 >>
    // 6 are 1, 7 and 3.
    EXPECT_EQ(BundleCryptable::DeObfuscateKey({16, 28, 192}, {4, 2, 6}), 173);
    EXPECT_EQ(BundleCryptable::DeObfuscateKey({4, 0, 80}, {1, 3, 3}), (200 + 0 + 10) & 0xff);
    EXPECT_EQ(BundleCryptable::DeObfuscateKey({20, 5, 9}, {1, 0, 0}), (1000 + 50 + 9) & 0xff)
        << "only the low 8 bits";
}

// Known answer worked out by hand: the zip signature "PK\3\4" XOR 0xAD.
TEST(BundleCryptableTest, CiphersEveryByteOfTheRangeWithTheKey)
{
    BundleCryptable crypt;
    std::vector<std::uint8_t> bytes{0x00, 'P', 'K', 0x03, 0x04, 0x00};
    crypt.Encrypt(bytes, 1, 4, 12345);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0xfd, 0xe6, 0xae, 0xa9, 0x00}));
    // The last argument differs from the one Encrypt got, so it does not affect the result.
    crypt.Decrypt(bytes, 1, 4, 0);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 'P', 'K', 0x03, 0x04, 0x00}));

    std::vector<std::uint8_t> empty;
    crypt.Decrypt(empty, 0, 0, 0);
    auto unchanged = bytes;
    crypt.Decrypt(bytes, 2, 0, 0);
    EXPECT_EQ(bytes, unchanged);
    // Offset 4 plus 3 bytes ends at 7, past the 6 held.
    EXPECT_THROW(crypt.Decrypt(bytes, 4, 3, 0), std::out_of_range);
}
