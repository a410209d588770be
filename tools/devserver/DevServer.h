#pragma once

#include "tools/devserver/ContentDirectory.h"
#include "tools/devserver/FaultInjector.h"
#include "tools/devserver/GameService.h"
#include "tools/devserver/IdentityPool.h"
#include "tools/devserver/ReportInbox.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace httplib
{
class Server;
}

namespace Tessel::DevServer
{

struct HttpSettings
{
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 8080;
    // Both set: HTTPS with this certificate chain and private key (PEM files).
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
    // Static files are served under this path prefix ("/content/a.bundle").
    std::string contentPrefix = "/content";
    // The content server's bundle layout: GETs under this path are served from the content
    // folder's "resources" folder ("/resources/prd/<build hash>/android/<alias>/<bundle>").
    std::string resourcesPrefix = "/resources";
    // One log line per request (method, path, status; never a value), besides the errors.
    bool logRequests = false;
    // Every request, of any method and path, is answered with HTTP 503 and an empty body, as a
    // server closed for maintenance answers.
    bool maintenance = false;
};

// The development server on HTTP or HTTPS: POSTs to the API paths go to the game service,
// GETs under the content prefix are served from the content folder, and every such request
// first meets the fault injector. Requests are handled on the server's own threads.
class DevServer
{
public:
    // log, when given, receives the requests that failed inside the server and, with
    // HttpSettings::logRequests, every request.
    DevServer(GameService& service, FaultInjector& faults, std::optional<ContentDirectory> content,
              HttpSettings settings, std::ostream* log = nullptr);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Answers the storage identity pool's calls, POSTs to IdentityPath, from the pool (which
    // outlives the server); without one they are not found. Call before Start.
    void ServeIdentityPool(IdentityPool& pool) { _identityPool = &pool; }
    static constexpr const char* IdentityPath = "/identity";
    // Answers problem reports, POSTs to ReportInbox::Path, from the inbox (which outlives the
    // server); without one they are not found. Call before Start.
    void ServeReports(ReportInbox& inbox) { _reports = &inbox; }

    // Binds and starts serving; returns the port. A port in use or an unusable certificate
    // is an error.
    int Start();
    // Stops accepting, finishes the requests in flight and joins the server's thread; an
    // idle client connection delays this by at most a second.
    void Stop();

    bool IsHttps() const { return !_settings.certFile.empty(); }

private:
    void Routes();
    void Log(const std::string& line);

    GameService& _service;
    FaultInjector& _faults;
    std::optional<ContentDirectory> _content;
    IdentityPool* _identityPool = nullptr;
    ReportInbox* _reports = nullptr;
    HttpSettings _settings;
    std::ostream* _log;
    std::mutex _logMutex;
    std::unique_ptr<httplib::Server> _server;
    std::atomic<bool> _listening{false};
    std::thread _thread;
};

} // namespace Tessel::DevServer
