#pragma once

#include "server_client/Domain/Encryptor.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace ZQ::Vantor::Domain
{

// Reads the members of a server answer. Members are read as text with an empty default (a
// number or other value as its JSON text), so a missing text member is empty and a missing
// number member fails its parse.
class ResponseReader
{
public:
    ResponseReader(const nlohmann::json& answer, const Encryptor& encryptor);

    // The member as text; empty when missing or null.
    static std::string Text(const nlohmann::json& object, std::string_view key);

    std::string Plain(std::string_view key) const { return Text(_answer, key); }
    std::string Decrypted(std::string_view key) const;
    // The part of the decrypted text after its last comma.
    std::string LastItem(std::string_view key) const;
    std::int32_t LastItemInt(std::string_view key) const;
    std::int64_t PlainLong(std::string_view key) const;

private:
    const nlohmann::json& _answer;
    const Encryptor& _encryptor;
};

} // namespace ZQ::Vantor::Domain
