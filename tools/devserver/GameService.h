#pragma once

#include "server_client/Domain/Encryptor.h"
#include "server_client/Infrastructure/StringDictionary.h"
#include "tools/devserver/Catalog.h"
#include "tools/devserver/StateStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel::DevServer
{

namespace detail
{
class ApiCall;
}

struct ServiceSettings
{
    std::string serverKey;
    int ivLength = 16;
    // An access token older than this is refused like a replaced one.
    std::int64_t tokenLifetimeSeconds = 3600;
    // The current Unix time in seconds; the system clock when empty.
    std::function<std::int64_t()> clock;
};

// The game-server API: one call is a path ("/api/lgn") and its decoded form fields, answered
// with the JSON object the client reads. A successful call renews the caller's access token;
// a refused one (an answer with "_errCode") changes nothing. A state-changing call with a
// request id ("rqid") is applied once: a repeat from the same caller, made with the token of
// the first call or the caller's current one, gets the first answer again (with a new access
// token for the account it names) and changes nothing else. Calls are handled one at a time,
// from any thread.
class GameService
{
public:
    GameService(StateStore& store, Catalog catalog, ServiceSettings settings);

    // The answer, or nothing when the path is not an API call. With expireToken set, a call
    // that carries an access token finds it expired: the token is dropped and the call
    // answered with 5003 before anything else happens.
    std::optional<nlohmann::ordered_json> Handle(std::string_view path,
                                                 const ZQ::Vantor::Infrastructure::StringDictionary& form,
                                                 bool expireToken = false);

    // The answer to a request whose body is not a form.
    static nlohmann::ordered_json MalformedRequestAnswer(std::string_view message);

private:
    // Drops the access token the call carries, if it is valid.
    void ExpireToken(detail::ApiCall& call);
    // Answers a repeat of an applied call again; false when the call is not a repeat.
    bool Reanswer(detail::ApiCall& call, std::string_view path, const std::string& requestId);
    void StoreAnswer(const detail::ApiCall& call, std::string_view path, const std::string& requestId);
    std::int64_t Now() const;

    StateStore& _store;
    Catalog _catalog;
    ServiceSettings _settings;
    ZQ::Vantor::Domain::Encryptor _encryptor;
    std::mutex _mutex;
};

} // namespace Tessel::DevServer
