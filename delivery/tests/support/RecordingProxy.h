#pragma once

#include "engine/tests/support/LoopbackHttpServer.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A loopback HTTP proxy in front of a storage peer: every GET, HEAD and PUT is recorded as it
// arrived (method, target, headers, body) and forwarded unchanged to the peer, whose answer
// goes back to the client. The peer does not check signatures, so tests check the recorded
// requests with an independent signer.
class RecordingProxy
{
public:
    struct Request
    {
        std::string method;
        std::string target;
        std::multimap<std::string, std::string> headers;
        std::string body;
    };

    explicit RecordingProxy(int peerPort);

    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(_server.Port()); }
    // Object downloads then stop after half the body: the connection closes mid-answer.
    void CutDownloads(bool cut) { _cutDownloads = cut; }
    std::vector<Request> Requests() const;
    void Clear();

private:
    int _peerPort;
    std::atomic<bool> _cutDownloads{false};
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    LoopbackHttpServer _server;
};
