#pragma once

#include "server_client/Domain/Encryptor.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZQ::Vantor::Domain
{

// Reads the members of a server answer. Members are read as text with an empty default (a
// number or other value as its JSON text, a whole number written with decimals as the
// integer), so a missing text member is empty and a missing number member fails its parse.
// The user id, which every answer must carry, is read as Required.
class ResponseReader
{
public:
    ResponseReader(const nlohmann::json& answer, const Encryptor& encryptor);

    // The member as text; empty when missing or null.
    static std::string Text(const nlohmann::json& object, std::string_view key);

    // A JSON number or decimal text holding a whole number (5003, 5003.0, "5003", "5003.0");
    // empty for anything else.
    static std::optional<std::int64_t> WholeNumber(const nlohmann::json& value);

    std::string Plain(std::string_view key) const { return Text(_answer, key); }
    std::string Decrypted(std::string_view key) const;
    // Decrypted, and neither missing nor empty (ResponseParseException otherwise).
    std::string Required(std::string_view key) const;
    // The part of the decrypted text after its last comma.
    std::string LastItem(std::string_view key) const;
    std::int32_t LastItemInt(std::string_view key) const;
    std::int64_t PlainLong(std::string_view key) const;

private:
    const nlohmann::json& _answer;
    const Encryptor& _encryptor;
};

} // namespace ZQ::Vantor::Domain
