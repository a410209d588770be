#pragma once

#include <atomic>
#include <string>
#include <thread>

// A bare TCP endpoint on a free loopback port, for peers that do not answer properly:
//   Refuse - bound but not listening, so a connection attempt is refused;
//   Hold   - accepts connections and never answers;
//   Close  - accepts, reads the request head and closes the connection without an answer;
//   Half   - accepts, reads the request head and sends the first half of a 10-byte answer
//            ("hello" of "helloworld"), then holds the connection.
// Connections are served on a thread of its own from construction until destruction; it
// counts the connections it accepted and those the client closed.
class RawSocketServer
{
public:
    enum class Behaviour
    {
        Refuse,
        Hold,
        Close,
        Half,
    };

    explicit RawSocketServer(Behaviour behaviour);
    ~RawSocketServer();
    RawSocketServer(const RawSocketServer&) = delete;
    RawSocketServer& operator=(const RawSocketServer&) = delete;

    std::string Url() const;
    int Accepted() const { return _accepted; }
    int ClosedByClient() const { return _closedByClient; }

private:
    void Serve();

    Behaviour _behaviour;
    int _socket = -1;
    int _port = 0;
    int _wake[2] = {-1, -1};
    std::atomic<int> _accepted{0};
    std::atomic<int> _closedByClient{0};
    std::thread _thread;
};
