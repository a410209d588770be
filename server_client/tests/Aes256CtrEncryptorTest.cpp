#include "server_client/Aes256CtrEncryptor.h"

#include <gtest/gtest.h>

#include <string>

using ZQ::Aes256CtrEncryptor;
using Bytes = Aes256CtrEncryptor::Bytes;

namespace
{
Bytes BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

Bytes FromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

Bytes KeyStream(const Bytes& iv, std::size_t length)
{
    return Aes256CtrEncryptor::Encrypt(Bytes(length), BytesOf("k"), iv);
}
} // namespace

TEST(Aes256CtrEncryptorTest, MatchesReferenceVectorWithSha256KeyAndPartialLastBlock)
{
    // Reference computed with the openssl command line: key = SHA-256("tessel-test-key"),
    // IV 00..0f, 44 bytes of plain text (two blocks and a partial one).
    const auto plain = BytesOf("The quick brown fox jumps over the lazy dog.");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto expected = FromHex("b3f869e107f6f347ed034af5587f4cb7a7e45452b5c943963b4008b7510ffb71"
                                  "b6c8e2f4f68117915021aba7");
    const auto key = BytesOf("tessel-test-key");

    EXPECT_EQ(Aes256CtrEncryptor::Encrypt(plain, key, iv), expected);
    EXPECT_EQ(Aes256CtrEncryptor::Decrypt(expected, key, iv), plain);
    EXPECT_TRUE(Aes256CtrEncryptor::Encrypt({}, key, iv).empty());
}

TEST(Aes256CtrEncryptorTest, CounterCountsAsOne128BitBigEndianNumber)
{
    // The second block of a stream must be the first block of the stream that starts at
    // counter + 1, including the carry from the low into the high 64 bits and the wrap.
    const struct
    {
        const char* iv;
        const char* next;
    } cases[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000001"},
        {"0000000000000000ffffffffffffffff", "00000000000000010000000000000000"},
        {"ffffffffffffffffffffffffffffffff", "00000000000000000000000000000000"},
    };
    for (const auto& c : cases)
    {
        const auto stream = KeyStream(FromHex(c.iv), 32);
        EXPECT_EQ(Bytes(stream.begin() + 16, stream.end()), KeyStream(FromHex(c.next), 16)) << c.iv;
    }
}

TEST(Aes256CtrEncryptorTest, RandomBytesHaveTheLengthAndDifferEachCall)
{
    EXPECT_EQ(Aes256CtrEncryptor::GenerateIV(16).size(), 16u);
    EXPECT_NE(Aes256CtrEncryptor::GenerateIV(16), Aes256CtrEncryptor::GenerateIV(16));
    EXPECT_NE(Aes256CtrEncryptor::GenerateRandom(32), Aes256CtrEncryptor::GenerateRandom(32));
    EXPECT_TRUE(Aes256CtrEncryptor::GenerateRandom(0).empty());
}
