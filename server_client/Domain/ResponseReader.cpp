#include "server_client/Domain/ResponseReader.h"

#include "server_client/Domain/ResponseParseException.h"
#include "server_client/Domain/StringExtension.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace ZQ::Vantor::Domain
{

namespace
{
// Reads one member; a failure names the member, never its text, since answer members hold
// tokens and a message may reach a log or the screen.
template <typename TRead> auto ReadMember(std::string_view key, const char* expected, TRead read)
{
    try
    {
        return read();
    }
    catch (const ResponseParseException&)
    {
        throw;
    }
    catch (const std::exception&)
    {
        throw ResponseParseException(fmt::format("member \"{}\" is not {}", key, expected));
    }
}
} // namespace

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
    if (found->is_string())
    {
        return found->get<std::string>();
    }
    if (const auto whole = found->is_number_float() ? WholeNumber(*found) : std::nullopt)
    {
        return std::to_string(*whole);
    }
    return found->dump();
}

std::optional<std::int64_t> ResponseReader::WholeNumber(const nlohmann::json& value)
{
    if (value.is_number_integer())
    {
        return value.get<std::int64_t>();
    }
    double number = 0;
    if (value.is_number_float())
    {
        number = value.get<double>();
    }
    else if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        const auto* end = text.data() + text.size();
        std::int64_t whole = 0;
        if (const auto [stop, error] = std::from_chars(text.data(), end, whole);
            error == std::errc() && stop == end && !text.empty())
        {
            return whole;
        }
        const auto [stop, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
        if (error != std::errc() || stop != end || text.empty())
        {
            return std::nullopt;
        }
    }
    else
    {
        return std::nullopt;
    }
    // The bounds are exact powers of two, so the conversion below cannot overflow.
    constexpr double Limit = 9223372036854775808.0;
    if (!(number >= -Limit && number < Limit) || number != std::floor(number))
    {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

std::string ResponseReader::Decrypted(std::string_view key) const
{
    return ReadMember(key, "a ciphered text", [&] { return _encryptor.Decrypt(Plain(key)); });
}

std::string ResponseReader::Required(std::string_view key) const
{
    auto value = Decrypted(key);
    if (value.empty())
    {
        throw ResponseParseException(fmt::format("member \"{}\" is missing", key));
    }
    return value;
}

std::string ResponseReader::LastItem(std::string_view key) const
{
    return StringExtension::SplitLast(Decrypted(key));
}

std::int32_t ResponseReader::LastItemInt(std::string_view key) const
{
    const auto item = LastItem(key);
    return ReadMember(key, "a 32-bit number", [&] { return StringExtension::ToInt(item); });
}

std::int64_t ResponseReader::PlainLong(std::string_view key) const
{
    return ReadMember(key, "a 64-bit number", [&] { return StringExtension::ToLong(Plain(key)); });
}

} // namespace ZQ::Vantor::Domain
