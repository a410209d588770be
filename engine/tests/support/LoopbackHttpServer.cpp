#include "LoopbackHttpServer.h"

#include <stdexcept>
#include <thread>

LoopbackHttpServer::LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes, Scheme scheme)
{
    if (scheme == Scheme::Https)
    {
        const std::string key = std::string(TESSEL_TEST_DATA_DIR) + "/loopback-key.pem";
        _server = std::make_unique<httplib::SSLServer>(CertificateFile().c_str(), key.c_str());
        _scheme = "https";
    }
    else
    {
        _server = std::make_unique<httplib::Server>();
        _scheme = "http";
    }
    if (!_server->is_valid())
    {
        throw std::runtime_error("LoopbackHttpServer: the server could not be set up");
    }
    // One request per connection: a connection kept alive by the client would hold a worker
    // thread, and so the server's shutdown, for the whole keep-alive time.
    _server->set_keep_alive_max_count(1);
    routes(*_server);
    // The socket listens once bound, so clients may connect before the thread accepts.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0)
    {
        throw std::runtime_error("LoopbackHttpServer: no free port");
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // stop() only ends a server that is already running.
    while (!_server->is_running())
    {
        std::this_thread::yield();
    }
    _server->stop();
    _thread.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const
{
    return _scheme + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

std::string LoopbackHttpServer::CertificateFile()
{
    return std::string(TESSEL_TEST_DATA_DIR) + "/loopback-cert.pem";
}
