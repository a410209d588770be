#pragma once

#include "engine/tests/support/LoopbackHttpServer.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Tessel::Testing
{

// Serves master files under "/master/" on a free loopback port, with switchable faults per file
// name: a 404, or an answer held back until Release() (for time-outs). Records the names asked
// for, in order. Handlers run on the server's threads; every member is safe to call from the test.
class MasterFileServer
{
public:
    MasterFileServer();
    ~MasterFileServer();

    // The base URL to give MasterAPI.
    std::string BaseUrl() const { return _server->Url("/master/"); }

    // The bytes of the file, sent as they are under that Content-Encoding when one is given.
    void Put(const std::string& name, std::string bytes, std::string contentEncoding = "");
    void PutFolder(const std::filesystem::path& folder);
    void Remove(const std::string& name);
    void Hold(const std::string& name);
    void Release();
    // A held request has arrived and waits for Release().
    bool IsHolding() const;

    std::vector<std::string> Requested() const;
    void ClearRequested();

private:
    void Answer(const std::string& name, httplib::Response& response);

    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::map<std::string, std::string> _files;
    std::map<std::string, std::string> _encodings;
    std::string _held;
    bool _isReleased = false;
    bool _isHolding = false;
    std::vector<std::string> _requested;
    std::unique_ptr<LoopbackHttpServer> _server;
};

} // namespace Tessel::Testing
