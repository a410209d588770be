#include "RawSocketServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <stdexcept>
#include <vector>

RawSocketServer::RawSocketServer(Behaviour behaviour) : _behaviour(behaviour)
{
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        throw std::runtime_error("RawSocketServer: no free port");
    }
    _port = ntohs(address.sin_port);
    if (behaviour == Behaviour::Refuse)
    {
        return;
    }
    if (::listen(_socket, 8) != 0 || ::pipe(_wake) != 0)
    {
        throw std::runtime_error("RawSocketServer: cannot listen");
    }
    _thread = std::thread([this] { Serve(); });
}

RawSocketServer::~RawSocketServer()
{
    if (_thread.joinable())
    {
        const char stop = 0;
        (void)!::write(_wake[1], &stop, 1);
        _thread.join();
        ::close(_wake[0]);
        ::close(_wake[1]);
    }
    ::close(_socket);
}

std::string RawSocketServer::Url() const
{
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

void RawSocketServer::Serve()
{
    std::map<int, std::string> connections; // socket → request bytes read so far
    for (;;)
    {
        std::vector<pollfd> watched{{_wake[0], POLLIN, 0}, {_socket, POLLIN, 0}};
        for (const auto& [connection, received] : connections)
        {
            watched.push_back({connection, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0)
        {
            continue;
        }
        if (watched[0].revents)
        {
            break;
        }
        if (watched[1].revents & POLLIN)
        {
            if (const int connection = ::accept(_socket, nullptr, nullptr); connection >= 0)
            {
                connections[connection];
                ++_accepted;
            }
        }
        for (std::size_t i = 2; i < watched.size(); ++i)
        {
            if (!watched[i].revents)
            {
                continue;
            }
            const int connection = watched[i].fd;
            char buffer[4096];
            const auto count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0)
            {
                ++_closedByClient;
                ::close(connection);
                connections.erase(connection);
                continue;
            }
            auto& received = connections[connection];
            received.append(buffer, static_cast<std::size_t>(count));
            const bool headRead = received.find("\r\n\r\n") != std::string::npos;
            if (headRead && _behaviour == Behaviour::Close)
            {
                ::close(connection);
                connections.erase(connection);
            }
            else if (headRead && _behaviour == Behaviour::Half)
            {
                static constexpr char half[] = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello";
                (void)!::send(connection, half, sizeof(half) - 1, MSG_NOSIGNAL);
                received.clear();
            }
        }
    }
    for (const auto& [connection, received] : connections)
    {
        ::close(connection);
    }
}
