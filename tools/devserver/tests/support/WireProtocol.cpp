/*
 * Reads members of a server answer for the tests, decrypting them with the shared key.
 */
#include "tools/devserver/tests/support/WireProtocol.h"

#include "server_client/Domain/StringExtension.h"

std::string WireProtocol::Decrypted(const nlohmann::ordered_json& answer, std::string_view key) const
{
    auto found = answer.find(std::string(key));
    // A missing member yields empty text without reaching the decryptor, while one that isn't a
    // string makes get throw.
    return found == answer.end() ? std::string() : _encryptor.Decrypt(found->get<std::string>());
}

std::string WireProtocol::LastItem(const nlohmann::ordered_json& answer, std::string_view key) const
{
    return ZQ::Vantor::Domain::StringExtension::SplitLast(Decrypted(answer, key));
}

int WireProtocol::ErrorCode(const nlohmann::ordered_json& answer)
{
    return answer.value("_errCode", 0);
}
