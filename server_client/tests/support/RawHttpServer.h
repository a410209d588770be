#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP/1.1 server on bare sockets on a free loopback port, so that a test decides what
// becomes of each connection: every request (head and Content-Length body) is handed to the
// script, which answers it on the kept-alive connection or closes the connection without an
// answer. Connections are served on one thread of its own, from construction until
// destruction; a prepared answer goes out at once, in one write.
class RawHttpServer
{
public:
    struct Request
    {
        int connection; // 1 for the first connection accepted, 2 for the next, …
        std::string path;
        std::string body;
    };
    struct Reply
    {
        bool close = false; // close the connection instead of answering
        int status = 200;
        std::string body;
    };
    using Script = std::function<Reply(const Request&)>;

    explicit RawHttpServer(Script script);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    std::string BaseUrl() const;
    std::vector<Request> Requests() const;

private:
    struct Connection
    {
        int number;
        std::string received;
    };
    void Serve();
    // Answers the complete requests received on the socket; false once it is to be closed.
    bool Answer(int socket, Connection& connection);

    Script _script;
    int _socket = -1;
    int _port = 0;
    int _wake[2] = {-1, -1};
    int _accepted = 0;
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::thread _thread;
};
