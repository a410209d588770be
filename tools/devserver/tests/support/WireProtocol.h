#pragma once

#include "server_client/Domain/Encryptor.h"
#include "server_client/Infrastructure/StringDictionary.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The client's side of the wire for tests that talk to the server: encrypts field values
// and reads answer members in the protocol's encodings.
class WireProtocol
{
public:
    static constexpr const char* ServerKey = "devserver-test-key";

    std::string Encrypt(std::string_view text) const { return _encryptor.Encrypt(text); }
    // The member decrypted; empty when missing.
    std::string Decrypted(const nlohmann::ordered_json& answer, std::string_view key) const;
    // The part after the last comma of the decrypted member.
    std::string LastItem(const nlohmann::ordered_json& answer, std::string_view key) const;
    // "_errCode", 0 when absent.
    static int ErrorCode(const nlohmann::ordered_json& answer);

private:
    ZQ::Vantor::Domain::Encryptor _encryptor{16, ServerKey};
};
