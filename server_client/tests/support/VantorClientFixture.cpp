/*
 * Joins the scripted server to the client under test. Each request goes to Answer, which prefers a
 * handler set by OnPath, then the built-in registration and login answers, then a 404. SetUpClient
 * runs the client's set-up against these answers and notes how many requests had arrived by its
 * end, so that Requests can skip them. Handlers are looked up on the server's side while tests
 * install them, hence the mutex.
 */
#include "VantorClientFixture.h"

#include "IndependentCipher.h"

#include "engine/Log/ProcessLogger.h"
#include "server_client/VantorClient.h"

using ZQ::Vantor::VantorClient;
using ZQ::Vantor::VantorClientConfig;

// The server is the last member declared, so the handlers, mutex and counter that Answer uses
// exist before its thread starts and are destroyed after it has been joined.
VantorClientFixture::VantorClientFixture()
    : server([this](const ReceivedRequest& request) { return Answer(request); })
{
}

void VantorClientFixture::OnPath(const std::string& path, Handler handler)
{
    std::lock_guard lock(_mutex);
    _handlers[path] = std::move(handler);
}

ScriptedAnswer VantorClientFixture::Json(const nlohmann::json& answer)
{
    return {200, answer.dump()};
}

std::string VantorClientFixture::Enc(std::string_view plain)
{
    return IndependentCipher(ServerKey).Encrypt(plain);
}

std::string VantorClientFixture::Dec(std::string_view encrypted)
{
    return IndependentCipher(ServerKey).Decrypt(encrypted);
}

VantorClientConfig VantorClientFixture::Config(int maxRetryCount, int retryIntervalMilliseconds,
                                               std::chrono::milliseconds timeout) const
{
    return VantorClientConfig(maxRetryCount, retryIntervalMilliseconds, server.BaseUrl(), timeout,
                              std::make_shared<Engine::ProcessLogger>(), 16, ServerKey, 2);
}

void VantorClientFixture::SetUpClient(const std::string& userId, const std::string& loginToken,
                                      const VantorClientConfig* config)
{
    Await(VantorClient::Setup(config ? *config : Config(), userId, loginToken));
    // Taken after the set-up has ended: if that took one request, Requests() starts at the second.
    _setupRequests = server.RequestCount();
    log->Clear();
}

std::vector<ReceivedRequest> VantorClientFixture::Requests() const
{
    auto all = server.Requests();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(_setupRequests, all.size())), all.end()};
}

const std::string& VantorClientFixture::Field(const ReceivedRequest& request, const std::string& key)
{
    const auto found = request.fields.find(key);
    if (found == request.fields.end())
    {
        throw std::runtime_error("no field " + key + " in the request to " + request.path);
    }
    return found->second;
}

ScriptedAnswer VantorClientFixture::Answer(const ReceivedRequest& request)
{
    // The handler is copied out and called without the lock, so it may itself call OnPath. The
    // login counter rises only for built-in logins; the first one makes it 1 and is answered with
    // "token-1".
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        if (const auto found = _handlers.find(request.path); found != _handlers.end())
        {
            handler = found->second;
        }
        else if (request.path == "/api/lgn")
        {
            ++logins;
        }
    }
    if (handler)
    {
        return handler(request);
    }
    if (request.path == "/api/rgt")
    {
        return Json({{"_td", Enc("user-1")}, {"_lgtn", Enc("login+token/1")}});
    }
    if (request.path == "/api/lgn")
    {
        return Json(
            {{"_td", request.fields.at("td")}, {"_tn", Enc("token-" + std::to_string(logins.load()))}});
    }
    return {404, R"({"_errCode":5001,"_errMsg":"no script for this path"})"};
}
