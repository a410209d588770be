#pragma once

#include "server_client/Domain/Encryptor.h"
#include "server_client/Infrastructure/StringDictionary.h"
#include "tools/devserver/Catalog.h"
#include "tools/devserver/ServerError.h"
#include "tools/devserver/StateStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel::DevServer::detail
{

// One API call being handled: reads the request's fields, checks the caller's identity and
// writes the answer's members, all in the protocol's encodings. Lives for one call, inside
// the call's state transaction.
class ApiCall
{
public:
    ApiCall(const ZQ::Vantor::Infrastructure::StringDictionary& form, const ZQ::Vantor::Domain::Encryptor& encryptor,
            StateStore& store, const Catalog& catalog, std::int64_t now, std::int64_t tokenLifetimeSeconds);

    StateStore& Store() { return _store; }
    const Catalog& Offers() const { return _catalog; }
    std::int64_t Now() const { return _now; }

    // The field's text as sent; empty when missing.
    std::string Plain(std::string_view key) const;
    // The field decrypted; a value that does not decrypt is refused with 5001.
    std::string Decrypted(std::string_view key) const;
    // The field decrypted with its "prefix," removed; any other prefix is refused with 5001.
    std::string DecryptedAfterPrefix(std::string_view key, std::string_view prefix) const;
    // A decimal 32-bit integer field value; anything else is refused with 5001.
    static int ParseInt(std::string_view key, std::string_view text);
    // The "data" array of a list field ({"data": [...]}, or empty for no items).
    static nlohmann::json ParseList(std::string_view key, std::string_view text);

    // The caller named by "td" with the current access token in "tn"; a missing, replaced
    // or expired token is refused with 5003.
    UserRecord Authenticate() const;
    // Gives the user a new access token and returns it; the previous one goes stale.
    std::string RenewToken(UserRecord& user) const;

    nlohmann::ordered_json& Answer() { return _answer; }
    void AnswerEncrypted(std::string_view key, std::string_view text);
    // Encrypts "prefix,text"; the client keeps the part after the last comma.
    void AnswerLastItem(std::string_view key, std::string_view prefix, std::string_view text);
    void AnswerPlain(std::string_view key, std::string_view text);
    // "_td" and "_tn" with the user's new access token.
    void AnswerIdentity(const UserRecord& user, std::string_view token);
    // "_td", "_cn", "_fcn" and "_tn".
    void AnswerBalances(const UserRecord& user, std::string_view token);
    // The balances, then "_usid", "_ncn" and the login and start times.
    void AnswerProfile(const UserRecord& user, std::string_view token);

    // Adds to a balance; a result beyond what the client can hold (a 32-bit number) is
    // refused with the given code.
    static void Credit(std::int64_t& balance, std::int64_t amount, ErrorType refusal);

private:
    const ZQ::Vantor::Infrastructure::StringDictionary& _form;
    const ZQ::Vantor::Domain::Encryptor& _encryptor;
    StateStore& _store;
    const Catalog& _catalog;
    std::int64_t _now;
    std::int64_t _tokenLifetimeSeconds;
    nlohmann::ordered_json _answer = nlohmann::ordered_json::object();
};

} // namespace Tessel::DevServer::detail
