#include "server_client/Domain/ResponseReader.h"

#include "server_client/Domain/StringExtension.h"

namespace ZQ::Vantor::Domain
{

ResponseReader::ResponseReader(const nlohmann::json& answer, const Encryptor& encryptor)
    : _answer(answer), _encryptor(encryptor)
{
}

std::string ResponseReader::Text(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object())
    {
        return {};
    }
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
    {
        return {};
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string ResponseReader::Decrypted(std::string_view key) const
{
    return _encryptor.Decrypt(Plain(key));
}

std::string ResponseReader::LastItem(std::string_view key) const
{
    return StringExtension::SplitLast(Decrypted(key));
}

std::int32_t ResponseReader::LastItemInt(std::string_view key) const
{
    return StringExtension::ToInt(LastItem(key));
}

std::int64_t ResponseReader::PlainLong(std::string_view key) const
{
    return StringExtension::ToLong(Plain(key));
}

} // namespace ZQ::Vantor::Domain
