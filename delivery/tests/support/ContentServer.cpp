/*
 * Answers each GET with the file below the root that its path names, and makes handler threads
 * wait where a test asks for it. Serve takes a request through every stage: count it, wait for a
 * gathering, wait for a release, then read the file. One mutex guards the counters and suffix
 * sets, and one condition variable wakes the waiting handlers.
 */
#include "delivery/tests/support/ContentServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>

ContentServer::ContentServer(std::filesystem::path root) : _root(std::move(root))
{
    _server = std::make_unique<LoopbackHttpServer>(
        [this](httplib::Server& server)
        {
            server.Get(R"(/.*)",
                       [this](const httplib::Request& request, httplib::Response& response)
                       {
                           std::string body;
                           int status = 200;
                           Serve(request.path, body, status);
                           response.status = status;
                           if (status == 200)
                           {
                               response.set_content(body, "application/octet-stream");
                           }
                       });
        });
}

ContentServer::~ContentServer()
{
    {
        // Set under the mutex so that a handler about to wait cannot miss it. The lock must be
        // gone before the server is reset, because woken handlers need the mutex to finish.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _server.reset();
}

std::string ContentServer::Url(const std::string& relative) const
{
    return _server->Url("/" + relative);
}

void ContentServer::Serve(const std::string& path, std::string& body, int& status)
{
    auto endsWith = [&path](const std::string& suffix) { return path.ends_with(suffix); };
    std::unique_lock lock(_mutex);
    // Counted before any wait, so a test sees a held request in Requests() while it is still
    // blocked.
    ++_requests[path];
    ++_inFlight;
    _maxInFlight = std::max(_maxInFlight, _inFlight);
    _changed.notify_all();
    if (_gather > 0)
    {
        _changed.wait_for(lock, std::chrono::seconds(2),
                          [this] { return _inFlight >= _gather || _stopping; });
        // Reached or timed out, the gathering ends for everyone: with 0 here, the condition of the
        // other waiters holds too.
        _gather = 0;
    }
    bool held = false;
    for (const auto& suffix : _held)
    {
        held = held || endsWith(suffix);
    }
    if (held)
    {
        ++_waiting;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _released || _stopping; });
        --_waiting;
    }
    // Looked up after the hold, so a Fail() made while a request is held still applies to it.
    bool failing = false;
    for (const auto& suffix : _failing)
    {
        failing = failing || endsWith(suffix);
    }
    lock.unlock();
    // Read without the lock so that requests can overlap. The leading slash is dropped because
    // joining an absolute path would replace _root.
    std::ifstream file(_root / path.substr(1), std::ios::binary);
    if (failing || !file)
    {
        status = 404;
    }
    else
    {
        body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    lock.lock();
    --_inFlight;
}

void ContentServer::Fail(const std::string& suffix)
{
    std::lock_guard lock(_mutex);
    _failing.insert(suffix);
}

void ContentServer::Hold(const std::string& suffix)
{
    std::lock_guard lock(_mutex);
    _held.insert(suffix);
    _released = false;
}

void ContentServer::Release()
{
    {
        std::lock_guard lock(_mutex);
        _released = true;
        _held.clear();
    }
    _changed.notify_all();
}

void ContentServer::GatherInFlight(int count)
{
    std::lock_guard lock(_mutex);
    _gather = count;
}

int ContentServer::Requests(const std::string& suffix) const
{
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const auto& [path, requests] : _requests)
    {
        count += path.ends_with(suffix) ? requests : 0;
    }
    return count;
}

int ContentServer::TotalRequests() const
{
    return Requests("");
}

int ContentServer::MaxInFlight() const
{
    std::lock_guard lock(_mutex);
    return _maxInFlight;
}

int ContentServer::HeldRequests() const
{
    std::lock_guard lock(_mutex);
    return _waiting;
}
