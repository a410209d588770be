#pragma once

#include "server_client/Infrastructure/StringDictionary.h"

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A request as it arrived at the scripted server.
struct ReceivedRequest
{
    std::string path;
    std::string contentType;
    std::string body;
    // The form fields of the body in wire order, decoded once.
    ZQ::Vantor::Infrastructure::StringDictionary fields;
};

struct ScriptedAnswer
{
    int status = 200;
    std::string body;
    // Accept the request and never answer (until the server is destroyed).
    bool hold = false;
};

// An HTTP server on a free loopback port that records every POST and answers it with the
// script's answer. The script runs on the server's thread; tests read the record from the
// main thread.
class ScriptedServer
{
public:
    using Script = std::function<ScriptedAnswer(const ReceivedRequest&)>;

    explicit ScriptedServer(Script script);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string BaseUrl() const;
    std::vector<ReceivedRequest> Requests() const;
    std::size_t RequestCount() const;
    std::vector<std::string> Paths() const;

private:
    Script _script;
    httplib::Server _server;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    std::vector<ReceivedRequest> _requests;
    std::thread _thread;
};
