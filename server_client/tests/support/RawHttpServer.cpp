#include "RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <strings.h>

namespace
{
const char* ReasonOf(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        return "Status";
    }
}

// The Content-Length of a request head; 0 when it has none.
std::size_t ContentLength(const std::string& head)
{
    std::size_t position = 0;
    while ((position = head.find("\r\n", position)) != std::string::npos)
    {
        position += 2;
        constexpr std::string_view Name = "content-length:";
        if (strncasecmp(head.c_str() + position, Name.data(), Name.size()) == 0)
        {
            return std::strtoul(head.c_str() + position + Name.size(), nullptr, 10);
        }
    }
    return 0;
}
} // namespace

RawHttpServer::RawHttpServer(Script script) : _script(std::move(script))
{
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(_socket, 16) != 0 || ::pipe(_wake) != 0)
    {
        throw std::runtime_error("RawHttpServer: cannot listen on a free port");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread(
        [this]
        {
            // Named, so that profiles tell the responder from the client it answers.
            pthread_setname_np(pthread_self(), "raw-http-server");
            Serve();
        });
}

RawHttpServer::~RawHttpServer()
{
    const char stop = 0;
    (void)!::write(_wake[1], &stop, 1);
    _thread.join();
    ::close(_wake[0]);
    ::close(_wake[1]);
    ::close(_socket);
}

std::string RawHttpServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::vector<RawHttpServer::Request> RawHttpServer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

bool RawHttpServer::Answer(int socket, Connection& connection)
{
    for (;;)
    {
        const auto headEnd = connection.received.find("\r\n\r\n");
        if (headEnd == std::string::npos)
        {
            return true;
        }
        const auto head = connection.received.substr(0, headEnd);
        const auto bodyLength = ContentLength(head);
        if (connection.received.size() < headEnd + 4 + bodyLength)
        {
            return true;
        }
        const auto firstBlank = head.find(' ');
        const auto secondBlank = head.find(' ', firstBlank + 1);
        Request request{connection.number, head.substr(firstBlank + 1, secondBlank - firstBlank - 1),
                        connection.received.substr(headEnd + 4, bodyLength)};
        connection.received.erase(0, headEnd + 4 + bodyLength);
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(request);
        }
        const auto reply = _script(request);
        if (reply.close)
        {
            return false;
        }
        const auto answer =
            "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size()) +
            "\r\n\r\n" + reply.body;
        std::size_t sent = 0;
        while (sent < answer.size())
        {
            const auto written = ::send(socket, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (written <= 0)
            {
                return false;
            }
            sent += static_cast<std::size_t>(written);
        }
    }
}

void RawHttpServer::Serve()
{
    std::map<int, Connection> connections;
    for (;;)
    {
        std::vector<pollfd> watched{{_wake[0], POLLIN, 0}, {_socket, POLLIN, 0}};
        for (const auto& [socket, connection] : connections)
        {
            watched.push_back({socket, POLLIN, 0});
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
            if (const int socket = ::accept(_socket, nullptr, nullptr); socket >= 0)
            {
                const int noDelay = 1;
                ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                connections[socket] = Connection{++_accepted, {}};
            }
        }
        for (std::size_t i = 2; i < watched.size(); ++i)
        {
            if (!watched[i].revents)
            {
                continue;
            }
            const int socket = watched[i].fd;
            char buffer[16 * 1024];
            const auto count = ::recv(socket, buffer, sizeof buffer, 0);
            auto& connection = connections[socket];
            if (count > 0)
            {
                connection.received.append(buffer, static_cast<std::size_t>(count));
            }
            if (count <= 0 || !Answer(socket, connection))
            {
                ::close(socket);
                connections.erase(socket);
            }
        }
    }
    for (const auto& [socket, connection] : connections)
    {
        ::close(socket);
    }
}
