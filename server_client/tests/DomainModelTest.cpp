#include "server_client/Domain/DomainModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ZQ::Vantor::Domain;

namespace
{
// A model that shows the cipher it was given.
class CipherProbe : public DomainModel
{
public:
    CipherProbe(int ivLength, std::string serverKey)
        : DomainModel("http://127.0.0.1:1", std::chrono::seconds(1), nullptr, ivLength, std::move(serverKey))
    {
    }
    const Encryptor& Cipher() const { return *_encryptor; }
};

std::string DecryptOrNothing(const Encryptor& cipher, const std::string& text)
{
    try
    {
        return cipher.Decrypt(text);
    }
    catch (const std::invalid_argument&)
    {
        return {};
    }
}
} // namespace

// Models made one after another share an encryptor while the key and IV length stay the same;
// each still ciphers with the key and IV length it was made with.
TEST(DomainModelTest, EachModelCiphersWithItsOwnKeyAndIvLength)
{
    const struct
    {
        int ivLength;
        const char* key;
    } cases[] = {{16, "key-a"}, {16, "key-a"}, {16, "key-b"}, {8, "key-b"}, {16, "key-a"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ivLength) + " " + c.key);
        const CipherProbe model(c.ivLength, c.key);
        const auto text = model.Cipher().Encrypt("plain text");
        EXPECT_EQ(DecryptOrNothing(Encryptor(c.ivLength, c.key), text), "plain text");
        EXPECT_NE(
            DecryptOrNothing(Encryptor(c.ivLength, c.key == std::string("key-a") ? "key-b" : "key-a"), text),
            "plain text");
        EXPECT_NE(DecryptOrNothing(Encryptor(24 - c.ivLength, c.key), text), "plain text");
    }
}
