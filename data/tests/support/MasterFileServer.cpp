/*
 * Serves files from memory over loopback HTTP and records which names were asked for. Requests are
 * answered on the server's threads while a test calls the other methods, so one mutex guards the
 * shared state. A test can hold one file: its request then waits inside Answer until Release,
 * which gives time to act in the middle of a download.
 */
#include "data/tests/support/MasterFileServer.h"

#include <fstream>
#include <sstream>

namespace Tessel::Testing
{

MasterFileServer::MasterFileServer()
{
    _server = std::make_unique<LoopbackHttpServer>(
        [this](httplib::Server& server)
        {
            server.Get(R"(/master/([^/]+))",
                       [this](const httplib::Request& request, httplib::Response& response)
                       { Answer(request.matches[1], response); });
        });
}

MasterFileServer::~MasterFileServer()
{
    // A held request would keep its thread waiting and the server could not stop. The server then
    // goes first, while the mutex and maps its handler uses still exist.
    Release();
    _server.reset();
}

void MasterFileServer::Answer(const std::string& name, httplib::Response& response)
{
    std::unique_lock lock(_mutex);
    // Recorded before the lookup, so names that end in a 404 are listed too.
    _requested.push_back(name);
    if (name == _held && !_isReleased)
    {
        _isHolding = true;
        // Waiting gives up the mutex, so a test can still call IsHolding, Put or Release.
        _released.wait(lock, [this] { return _isReleased; });
        _isHolding = false;
    }
    // Looked up after the wait, so a file put or removed during the hold decides the answer.
    auto file = _files.find(name);
    if (file == _files.end())
    {
        response.status = 404;
        response.set_content("no such file", "text/plain");
        return;
    }
    response.set_content(file->second, "application/octet-stream");
    if (const auto encoding = _encodings.find(name); encoding != _encodings.end())
    {
        response.set_header("Content-Encoding", encoding->second);
    }
}

void MasterFileServer::Put(const std::string& name, std::string bytes, std::string contentEncoding)
{
    std::lock_guard lock(_mutex);
    _files[name] = std::move(bytes);
    // Forgets the encoding of an earlier Put, which would otherwise be sent with the new bytes.
    _encodings.erase(name);
    if (!contentEncoding.empty())
    {
        _encodings[name] = std::move(contentEncoding);
    }
}

void MasterFileServer::PutFolder(const std::filesystem::path& folder)
{
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Put(item.path().filename().string(), bytes.str());
    }
}

void MasterFileServer::Remove(const std::string& name)
{
    std::lock_guard lock(_mutex);
    _files.erase(name);
}

void MasterFileServer::Hold(const std::string& name)
{
    std::lock_guard lock(_mutex);
    _held = name;
    _isReleased = false;
}

void MasterFileServer::Release()
{
    {
        std::lock_guard lock(_mutex);
        _isReleased = true;
    }
    // Notified after the lock is given up, so the woken thread can take it at once.
    _released.notify_all();
}

bool MasterFileServer::IsHolding() const
{
    std::lock_guard lock(_mutex);
    return _isHolding;
}

std::vector<std::string> MasterFileServer::Requested() const
{
    std::lock_guard lock(_mutex);
    return _requested;
}

void MasterFileServer::ClearRequested()
{
    std::lock_guard lock(_mutex);
    _requested.clear();
}

} // namespace Tessel::Testing
