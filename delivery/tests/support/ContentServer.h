#pragma once

#include "engine/tests/support/LoopbackHttpServer.h"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

// Serves a folder over loopback HTTP, like a content server, and lets a test watch and steer
// it: requests per path, the most requests in flight at once, paths answered 404, and paths
// held until Release(). Handlers run on the server's threads; the members are thread-safe.
class ContentServer
{
public:
    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();

    // The URL of a folder below the root ("resources/prd/1/android/AssetBundle").
    std::string Url(const std::string& relative) const;

    void Fail(const std::string& suffix);
    // Requests whose path ends with the suffix wait until Release (or the server stops).
    void Hold(const std::string& suffix);
    void Release();
    // The next requests wait (at most two seconds) until this many are in flight, so the peak
    // shows how many the client runs at once; then requests run freely again.
    void GatherInFlight(int count);

    int Requests(const std::string& suffix) const;
    int TotalRequests() const;
    int MaxInFlight() const;
    int HeldRequests() const;

private:
    void Serve(const std::string& path, std::string& body, int& status);

    std::filesystem::path _root;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, int> _requests;
    std::set<std::string> _failing;
    std::set<std::string> _held;
    bool _released = false;
    bool _stopping = false;
    int _gather = 0;
    int _inFlight = 0;
    int _maxInFlight = 0;
    int _waiting = 0;
    std::unique_ptr<LoopbackHttpServer> _server;
};
