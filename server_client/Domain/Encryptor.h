#pragma once

#include "server_client/Aes256CtrEncryptor.h"

#include <string>
#include <string_view>

namespace ZQ::Vantor::Domain
{

// The field cipher of the game-server protocol: a value becomes the Base64 text of a fresh
// random IV followed by the AES-256-CTR encryption of its UTF-8 bytes, keyed by the SHA-256
// of the server key. Empty values pass through unchanged in both directions.
class Encryptor
{
public:
    Encryptor(int ivLength, std::string serverKey);

    std::string Encrypt(std::string_view plainText) const;
    // A text that is not Base64, decodes to fewer bytes than the IV, or decrypts to bytes that
    // are not UTF-8, throws std::invalid_argument.
    std::string Decrypt(std::string_view srcText) const;

private:
    int _ivLength;
    // The cipher key derived from the server key text, once per encryptor.
    Aes256CtrEncryptor::Key _key;
};

} // namespace ZQ::Vantor::Domain
