#include "ScriptedServer.h"

#include "server_client/Infrastructure/FormUrlEncoding.h"

#include <stdexcept>

ScriptedServer::ScriptedServer(Script script) : _script(std::move(script))
{
    _server.set_keep_alive_max_count(1);
    _server.Post(".*",
                 [this](const httplib::Request& request, httplib::Response& response)
                 {
                     ReceivedRequest received{
                         request.path, request.get_header_value("Content-Type"), request.body,
                         ZQ::Vantor::Infrastructure::FormUrlEncoding::Decode(request.body)};
                     {
                         std::lock_guard lock(_mutex);
                         _requests.push_back(received);
                     }
                     const auto answer = _script(received);
                     if (answer.hold)
                     {
                         std::unique_lock lock(_mutex);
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
