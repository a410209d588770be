/*
 * Runs an httplib server on a thread of its own and turns each POST into a recorded request and a
 * scripted answer. The constructor installs the handler, binds the port and only then starts the
 * thread, so BaseUrl is usable once construction ends. The handler decodes the form body, appends
 * the request to the record and then asks the script. The accessors return copies made under the
 * mutex that guards the record, so a test can read while requests arrive.
 */
#include "ScriptedServer.h"

#include <stdexcept>

namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    throw std::invalid_argument("ScriptedServer: bad percent escape");
}

std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // An escape needs two characters after the percent sign: in "%41" i + 2 is 2 and the size
        // is 3, so it becomes 4 * 16 + 1 = 65, an 'A', while "%4" goes on to the throw.
        if (text[i] == '%' && i + 2 < text.size())
        {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        }
        else if (text[i] == '%')
        {
            throw std::invalid_argument("ScriptedServer: bad percent escape");
        }
        else
        {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// The fields of a form body in their order, decoded the way any HTTP server would.
ZQ::Vantor::Infrastructure::StringDictionary DecodeForm(std::string_view body)
{
    ZQ::Vantor::Infrastructure::StringDictionary fields;
    while (!body.empty())
    {
        const auto amp = body.find('&');
        const auto pair = body.substr(0, amp);
        const auto equals = pair.find('=');
        // A pair without an equals sign is a key with an empty value: "a=1&b" gives a = "1" and b
        // = "". Splitting comes before decoding, so an escaped '&' or '=' stays part of its text.
        fields[PercentDecoded(pair.substr(0, equals))] =
            equals == pair.npos ? std::string() : PercentDecoded(pair.substr(equals + 1));
        body = amp == body.npos ? std::string_view() : body.substr(amp + 1);
    }
    return fields;
}
} // namespace

ScriptedServer::ScriptedServer(Script script) : _script(std::move(script))
{
    _server.set_keep_alive_max_count(1);
    _server.Post(".*",
                 [this](const httplib::Request& request, httplib::Response& response)
                 {
                     ReceivedRequest received{request.path, request.get_header_value("Content-Type"),
                                              request.body, DecodeForm(request.body)};
                     {
                         // Recorded before the script runs, so a held request is counted too. The
                         // lock ends with this block, which lets the script call Requests()
                         // without a deadlock.
                         std::lock_guard lock(_mutex);
                         _requests.push_back(received);
                     }
                     const auto answer = _script(received);
                     if (answer.hold)
                     {
                         std::unique_lock lock(_mutex);
                         // The wait gives up the mutex, so other requests can still be recorded.
                         // The predicate also covers a stop that was flagged before the wait
                         // began.
                         _released.wait(lock, [this] { return _stopping; });
                         return;
                     }
                     response.status = answer.status;
                     response.set_content(answer.body, "application/json");
                 });
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0)
    {
        throw std::runtime_error("ScriptedServer: no free port");
    }
    _thread = std::thread([this] { _server.listen_after_bind(); });
}

ScriptedServer::~ScriptedServer()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _released.notify_all();
    // httplib's stop() does nothing on a server that is not running yet; stopping too early would
    // leave the thread listening and the join waiting forever.
    while (!_server.is_running())
    {
        std::this_thread::yield();
    }
    _server.stop();
    _thread.join();
}

std::string ScriptedServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::vector<ReceivedRequest> ScriptedServer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t ScriptedServer::RequestCount() const
{
    std::lock_guard lock(_mutex);
    return _requests.size();
}

std::vector<std::string> ScriptedServer::Paths() const
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> paths;
    for (const auto& request : _requests)
    {
        paths.push_back(request.path);
    }
    return paths;
}
