#pragma once

#include <string>
#include <string_view>

// The game-server field cipher written from its description, apart from the client's
// classes, so that tests check the client against a peer of its own: a value is the standard
// Base64 of a 16-byte IV followed by the AES-256-CTR encryption of its bytes under the
// SHA-256 digest of the key, all through OpenSSL's EVP interface. Empty stays empty.
class IndependentCipher
{
public:
    explicit IndependentCipher(std::string key);

    // Encrypts any bytes, also ones that are not UTF-8.
    std::string Encrypt(std::string_view plain) const;
    // The plain bytes as they are; throws std::invalid_argument for a value that is not
    // Base64 or is shorter than the IV.
    std::string Decrypt(std::string_view value) const;

private:
    std::string Crypt(std::string_view iv, std::string_view input) const;

    std::string _key;
};
