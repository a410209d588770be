/*
 * Checks the text encryption that turns a string into one Base64 value and back. The expected
 * layout is rebuilt with Aes256CtrEncryptor from the IV found inside the value, so it is pinned
 * without relying on Decrypt alone. The other tests cover round trips, empty values and values
 * that must be refused.
 */
#include "server_client/Domain/Encryptor.h"

#include "server_client/Aes256CtrEncryptor.h"
#include "server_client/Domain/Base64.h"

#include <gtest/gtest.h>

using ZQ::Aes256CtrEncryptor;
using ZQ::Vantor::Domain::Base64;
using ZQ::Vantor::Domain::Encryptor;

TEST(EncryptorTest, ValueIsBase64OfTheIvFollowedByTheCipherBytes)
{
    const Encryptor encryptor(16, "shared-key");
    const auto first = encryptor.Encrypt("abc");
    // 16 IV bytes and 3 cipher bytes make 19. Base64 writes them as seven groups of four, 28
    // characters, and the last group holds a single byte, hence the "==".
    EXPECT_EQ(first.size(), 28u);
    EXPECT_EQ(first.substr(26), "==");
    EXPECT_NE(encryptor.Encrypt("abc"), first);

    const auto bytes = Base64::Decode(first);
    ASSERT_EQ(bytes.size(), 19u);
    const Aes256CtrEncryptor::Bytes iv(bytes.begin(), bytes.begin() + 16);
    const Aes256CtrEncryptor::Bytes key{'s', 'h', 'a', 'r', 'e', 'd', '-', 'k', 'e', 'y'};
    EXPECT_EQ(Aes256CtrEncryptor::Encrypt({'a', 'b', 'c'}, key, iv),
              Aes256CtrEncryptor::Bytes(bytes.begin() + 16, bytes.end()));
    EXPECT_EQ(encryptor.Decrypt(first), "abc");
}

TEST(EncryptorTest, RoundTripsTextsAndPassesEmptyValuesThrough)
{
    const Encryptor encryptor(16, "shared-key");
    for (const std::string& text : std::vector<std::string>{
             "a", "user,42", "ニックネーム", std::string(100, 'x'), std::string("nul\0byte", 8)})
    {
        EXPECT_EQ(encryptor.Decrypt(encryptor.Encrypt(text)), text);
    }
    EXPECT_EQ(encryptor.Encrypt(""), "");
    EXPECT_EQ(encryptor.Decrypt(""), "");
    // Another key gives other bytes, which may not even be UTF-8.
    try
    {
        EXPECT_NE(Encryptor(16, "other-key").Decrypt(encryptor.Encrypt("abc")), "abc");
    }
    catch (const std::invalid_argument&)
    {
    }
    // A value of only an IV decrypts to the empty text.
    EXPECT_EQ(encryptor.Decrypt(Base64::Encode(Aes256CtrEncryptor::GenerateIV(16))), "");
}

TEST(EncryptorTest, MalformedValuesFail)
{
    const Encryptor encryptor(16, "shared-key");
    // "YWJj" is well-formed but holds 3 bytes, and the twenty A's hold 15, one too few for the IV.
    for (const char* text : {"not base64!", "YWJj", "YWJjZA=", "YW=j", "AAAAAAAAAAAAAAAAAAAA"})
    {
        EXPECT_THROW(encryptor.Decrypt(text), std::invalid_argument) << text;
    }
}
