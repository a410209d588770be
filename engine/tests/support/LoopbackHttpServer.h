#pragma once

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

// An HTTP server (or HTTPS, with the certificate in tests/data/loopback-cert.pem for
// localhost and 127.0.0.1) on a free loopback port. It serves the given routes on its own
// thread from construction until it is destroyed.
class LoopbackHttpServer
{
public:
    enum class Scheme
    {
        Http,
        Https,
    };

    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes,
                                Scheme scheme = Scheme::Http);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // The address of the path ("/…") on this server, by IP address.
    std::string Url(std::string_view path) const;
    int Port() const { return _port; }

    static std::string CertificateFile();

private:
    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    int _port = 0;
    std::thread _thread;
};
