#include "tools/devserver/detail/ApiCall.h"

#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/StringExtension.h"
#include "tools/devserver/detail/RandomIds.h"
#include "tools/devserver/detail/TokenDigest.h"

#include <fmt/format.h>

#include <ctime>
#include <limits>

namespace Tessel::DevServer::detail
{

using ZQ::Vantor::Domain::RequestParamKey;
using ZQ::Vantor::Domain::ResponseParamKey;
using ZQ::Vantor::Domain::StringExtension;

namespace
{
// UTC time as "2026-01-02T03:04:05Z"; empty for a time never set.
std::string TimeText(std::int64_t unixSeconds)
{
    if (unixSeconds <= 0)
    {
        return {};
    }
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

[[noreturn]] void Malformed(std::string_view key, std::string_view what)
{
    throw ServerError(ErrorType::InternalServerError, fmt::format("field \"{}\" {}", key, what));
}
} // namespace

ApiCall::ApiCall(const ZQ::Vantor::Infrastructure::StringDictionary& form,
                 const ZQ::Vantor::Domain::Encryptor& encryptor, StateStore& store, const Catalog& catalog,
                 std::int64_t now, std::int64_t tokenLifetimeSeconds)
    : _form(form), _encryptor(encryptor), _store(store), _catalog(catalog), _now(now),
      _tokenLifetimeSeconds(tokenLifetimeSeconds)
{
}

std::string ApiCall::Plain(std::string_view key) const
{
    auto found = _form.find(std::string(key));
    return found == _form.end() ? std::string() : found->second;
}

std::string ApiCall::Decrypted(std::string_view key) const
{
    try
    {
        return _encryptor.Decrypt(Plain(key));
    }
    catch (const std::invalid_argument&)
    {
        Malformed(key, "is not an encrypted value");
    }
}

std::string ApiCall::ParametersDigest() const
{
    const auto token = Plain(RequestParamKey::Tn);
    std::string canonical;
    for (const auto& [key, value] : _form)
    {
        if (key == RequestParamKey::Tn || key == RequestParamKey::Rqid)
        {
            continue;
        }
        std::string plain = value;
        try
        {
            plain = _encryptor.Decrypt(value);
            if (!token.empty() && plain.size() > token.size() && plain.compare(0, token.size(), token) == 0 &&
                plain[token.size()] == ',')
            {
                plain.erase(0, token.size() + 1);
            }
        }
        catch (const std::invalid_argument&)
        {
            // Sent in plain.
        }
        canonical += fmt::format("{}:{}:{}:{};", key.size(), key, plain.size(), plain);
    }
    return TokenDigest::Of(canonical);
}

std::string ApiCall::DecryptedAfterPrefix(std::string_view key, std::string_view prefix) const
{
    auto text = Decrypted(key);
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
        text[prefix.size()] != ',')
    {
        Malformed(key, "does not carry the expected prefix");
    }
    return text.substr(prefix.size() + 1);
}

int ApiCall::ParseInt(std::string_view key, std::string_view text)
{
    try
    {
        return StringExtension::ToInt(text);
    }
    catch (const std::exception&)
    {
        Malformed(key, "is not a 32-bit integer");
    }
}

nlohmann::json ApiCall::ParseList(std::string_view key, std::string_view text)
{
    if (text.empty())
    {
        return nlohmann::json::array();
    }
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_object() || !list.contains("data") || !list["data"].is_array())
    {
        Malformed(key, "is not a list {\"data\": [...]}");
    }
    return list["data"];
}

UserRecord ApiCall::Authenticate() const
{
    auto userId = Decrypted(RequestParamKey::Td);
    auto digest = TokenDigest::Of(Plain(RequestParamKey::Tn));
    auto user = _store.FindUser(userId);
    if (!user || digest.empty() || digest != user->accessTokenDigest)
    {
        throw ServerError(ErrorType::TokenError, "access token is not valid");
    }
    if (_now - user->tokenIssuedAt >= _tokenLifetimeSeconds)
    {
        throw ServerError(ErrorType::TokenError, "access token has expired");
    }
    if (!user->accessTokenUsed)
    {
        user->accessTokenUsed = true;
        _store.UpdateUser(*user);
    }
    return *user;
}

void ApiCall::RenewToken(UserRecord& user)
{
    _token = RandomIds::Hex(32);
    _tokenHolder = user.userId;
    user.accessTokenDigest = TokenDigest::Of(_token);
    user.tokenIssuedAt = _now;
    user.accessTokenUsed = false;
}

void ApiCall::Add(std::string_view key, Encoding encoding, std::string_view value)
{
    _members.push_back({std::string(key), encoding, std::string(value)});
}

nlohmann::ordered_json ApiCall::Answer() const
{
    auto answer = nlohmann::ordered_json::object();
    for (const auto& member : _members)
    {
        auto& slot = answer[member.key];
        switch (member.encoding)
        {
        case Encoding::Plain:
            slot = member.value;
            break;
        case Encoding::Encrypted:
            slot = _encryptor.Encrypt(member.value);
            break;
        case Encoding::AfterToken:
            slot = _encryptor.Encrypt(StringExtension::AppendToken(member.value, _token));
            break;
        case Encoding::Token:
            slot = _encryptor.Encrypt(_token);
            break;
        }
    }
    return answer;
}

nlohmann::json ApiCall::StoredAnswer() const
{
    auto stored = nlohmann::json::array();
    for (const auto& member : _members)
    {
        stored.push_back({member.key, static_cast<int>(member.encoding), member.value});
    }
    return stored;
}

void ApiCall::Reanswer(const nlohmann::json& stored, UserRecord& holder)
{
    _members.clear();
    for (const auto& member : stored)
    {
        Add(member.at(0).get<std::string>(), static_cast<Encoding>(member.at(1).get<int>()),
            member.at(2).get<std::string>());
    }
    RenewToken(holder);
}

void ApiCall::AnswerEncrypted(std::string_view key, std::string_view text)
{
    Add(key, Encoding::Encrypted, text);
}

void ApiCall::AnswerLastItem(std::string_view key, std::string_view text)
{
    Add(key, Encoding::AfterToken, text);
}

void ApiCall::AnswerPlain(std::string_view key, std::string_view text)
{
    Add(key, Encoding::Plain, text);
}

void ApiCall::AnswerIdentity(const UserRecord& user)
{
    AnswerEncrypted(ResponseParamKey::Td, user.userId);
    Add(ResponseParamKey::Tn, Encoding::Token, "");
}

void ApiCall::AnswerBalances(const UserRecord& user)
{
    AnswerEncrypted(ResponseParamKey::Td, user.userId);
    AnswerLastItem(ResponseParamKey::Cn, std::to_string(user.paid));
    AnswerLastItem(ResponseParamKey::Fcn, std::to_string(user.free));
    Add(ResponseParamKey::Tn, Encoding::Token, "");
}

void ApiCall::AnswerProfile(const UserRecord& user)
{
    AnswerBalances(user);
    AnswerPlain(ResponseParamKey::Usid, user.displayableId);
    AnswerEncrypted(ResponseParamKey::Ncn, user.nickname);
    AnswerEncrypted(ResponseParamKey::Lgt, TimeText(user.lastLoginAt));
    AnswerEncrypted(ResponseParamKey::Gst, TimeText(user.gameStartAt));
}

void ApiCall::Credit(std::int64_t& balance, std::int64_t amount, ErrorType refusal)
{
    if (balance + amount > std::numeric_limits<std::int32_t>::max())
    {
        throw ServerError(refusal, "the balance would exceed its limit");
    }
    balance += amount;
}

} // namespace Tessel::DevServer::detail
