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
#include <vector>

namespace Tessel::DevServer::detail
{

// One API call being handled: reads the request's fields, checks the caller's identity and
// writes the answer's members, all in the protocol's encodings. The members are kept with
// their plain values, so that an answer can be stored without the access token it hands out
// and answered again later with a new one. Lives for one call, inside the call's state
// transaction.
class ApiCall
{
public:
    ApiCall(const ZQ::Vantor::Infrastructure::StringDictionary& form,
            const ZQ::Vantor::Domain::Encryptor& encryptor, StateStore& store, const Catalog& catalog,
            std::int64_t now, std::int64_t tokenLifetimeSeconds);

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
    // Gives the user a new access token, the one this call's answer hands out; the previous
    // one goes stale. The caller stores the user.
    void RenewToken(UserRecord& user);
    // The user whose access token the answer hands out; empty when it hands out none.
    const std::string& TokenHolder() const { return _tokenHolder; }
    // The access token the answer hands out; empty when it hands out none.
    const std::string& IssuedToken() const { return _token; }
    // A digest of what the call asks for: every field but the access token and the request
    // id, encrypted ones by their plain value without the access-token prefix, so that
    // every attempt of one operation has the same digest whatever its IVs and token.
    std::string ParametersDigest() const;

    // The answer with every member in its encoding.
    nlohmann::ordered_json Answer() const;
    // The answer's members with their plain values, without the access token.
    nlohmann::json StoredAnswer() const;
    // Answers the stored members again, handing out a new access token to their holder.
    void Reanswer(const nlohmann::json& stored, UserRecord& holder);

    void AnswerEncrypted(std::string_view key, std::string_view text);
    // Encrypts "ACCESS_TOKEN,text" with the token the answer hands out; the client keeps the
    // part after the last comma.
    void AnswerLastItem(std::string_view key, std::string_view text);
    void AnswerPlain(std::string_view key, std::string_view text);
    // "_td" and "_tn" with the new access token.
    void AnswerIdentity(const UserRecord& user);
    // "_td", "_cn", "_fcn" and "_tn".
    void AnswerBalances(const UserRecord& user);
    // The balances, then "_usid", "_ncn" and the login and start times.
    void AnswerProfile(const UserRecord& user);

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

    // How an answer member is written.
    enum class Encoding
    {
        Plain,
        Encrypted,
        AfterToken, // encrypted behind "ACCESS_TOKEN,"
        Token,      // the access token itself, encrypted
    };
    struct Member
    {
        std::string key;
        Encoding encoding;
        std::string value;
    };
    void Add(std::string_view key, Encoding encoding, std::string_view value);

    std::vector<Member> _members;
    std::string _token;
    std::string _tokenHolder;
};

} // namespace Tessel::DevServer::detail
