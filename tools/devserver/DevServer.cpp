/*
 * Serves the game API, identity calls, problem reports and static files through one httplib
 * server, working faults in around the calls. The constructor checks the settings, prepares the
 * server and registers the handlers; Start binds the port and runs the accept loop on its own
 * thread, which Stop ends and joins. An API call passes through body reading, the fault decision,
 * form decoding, the game service and SendAnswer. Handlers run on httplib's worker threads and
 * share the members, so log writes go through a mutex.
 */
#include "tools/devserver/DevServer.h"

#include "server_client/Domain/ResponseParamKey.h"
#include "server_client/Infrastructure/FormUrlEncoding.h"

#include <fmt/format.h>

#include <ctime>
#include <httplib.h>

#include <fstream>
#include <stdexcept>

namespace Tessel::DevServer
{

namespace
{
// Sends the status line and headers, then closes the connection before the body: to the
// client the connection drops mid-answer.
void DropConnection(httplib::Response& response)
{
    response.status = 200;
    // The headers announce 64 bytes, but the provider returns false at once, which makes httplib
    // give up the body and close the connection.
    response.set_content_provider(64, "application/json",
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

// Applies the request's faults before the call; true when the request is answered by them.
bool InjectFaults(const FaultDecision& decision, httplib::Response& response)
{
    // The wait comes before the other faults, so a dropped or failed request is held back too.
    if (decision.delay.count() > 0)
    {
        std::this_thread::sleep_for(decision.delay);
    }
    if (decision.drop)
    {
        DropConnection(response);
        return true;
    }
    if (decision.serverError)
    {
        response.status = 500;
        return true;
    }
    // An expired token is not answered here: the API route passes that flag on to the game
    // service.
    return false;
}

// Sends the applied call's answer, or what a fault after the call leaves of it.
void SendAnswer(AfterApply fault, std::chrono::milliseconds delay, const std::string& answer,
                httplib::Response& response)
{
    switch (fault)
    {
    case AfterApply::Delay:
        std::this_thread::sleep_for(delay);
        response.set_content(answer, "application/json");
        break;
    case AfterApply::Answer:
        response.set_content(answer, "application/json");
        break;
    case AfterApply::Drop:
        DropConnection(response);
        break;
    case AfterApply::BadGateway:
        response.status = 502;
        break;
    case AfterApply::Corrupt:
        // Integer division rounds down, so a 101-byte answer is cut to 50 bytes. Content-Length is
        // that of the cut text, so the client sees a complete response whose JSON is broken.
        response.set_content(answer.substr(0, answer.size() / 2), "application/json");
        break;
    }
}

std::string ContentType(const std::filesystem::path& file)
{
    return file.extension() == ".json" ? "application/json" : "application/octet-stream";
}
} // namespace

DevServer::DevServer(GameService& service, FaultInjector& faults, std::optional<ContentDirectory> content,
                     HttpSettings settings, std::ostream* log)
    : _service(service), _faults(faults), _content(std::move(content)), _settings(std::move(settings)),
      _log(log)
{
    // True when just one of the two is set. Both empty means plain HTTP, and IsHttps can then go
    // by the certificate alone.
    if (_settings.certFile.empty() != _settings.keyFile.empty())
    {
        throw std::runtime_error("HTTPS needs both a certificate and a key");
    }
    // Only "/api" and paths below it are refused; "/apis" is accepted.
    if (_settings.contentPrefix.empty() || _settings.contentPrefix.front() != '/' ||
        _settings.contentPrefix == "/api" || _settings.contentPrefix.starts_with("/api/"))
    {
        throw std::runtime_error(fmt::format(
            "content prefix \"{}\" must start with \"/\" and lie outside /api", _settings.contentPrefix));
    }
    // The GET route expects a "/" right after the prefix, so "/content//" is cut to "/content",
    // while a lone "/" stays.
    while (_settings.contentPrefix.size() > 1 && _settings.contentPrefix.back() == '/')
    {
        _settings.contentPrefix.pop_back();
    }
    if (IsHttps())
    {
        auto server =
            std::make_unique<httplib::SSLServer>(_settings.certFile.c_str(), _settings.keyFile.c_str());
        // httplib does not throw for a certificate or key it cannot load; the failure shows only
        // here.
        if (!server->is_valid())
        {
            throw std::runtime_error(fmt::format("cannot use certificate {} with key {}",
                                                 _settings.certFile.string(), _settings.keyFile.string()));
        }
        _server = std::move(server);
    }
    else
    {
        _server = std::make_unique<httplib::Server>();
    }
    // Clients keep one connection for a busy session; an idle one is closed after a second,
    // which also bounds how long Stop waits for idle clients.
    _server->set_keep_alive_max_count(1000);
    _server->set_keep_alive_timeout(1);
    // Answers go out in several writes; without this the second waits for the client's
    // delayed acknowledgement on a kept-alive connection (tens of milliseconds per call).
    _server->set_tcp_nodelay(true);
    // Every answer carries the server's time, which the game runs its hearts and daily rewards on.
    _server->set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        const auto now = std::time(nullptr);
        std::tm parts{};
        // gmtime_r fills the local struct, where gmtime would share one static buffer between
        // worker threads.
        gmtime_r(&now, &parts);
        char date[64];
        std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &parts);
        response.set_header("Date", date);
    });
    if (_settings.maintenance)
    {
        _server->set_pre_routing_handler(
            [](const httplib::Request&, httplib::Response& response)
            {
                response.status = 503;
                // Handled ends the request before routing, so no route runs and no fault is drawn
                // during maintenance.
                return httplib::Server::HandlerResponse::Handled;
            });
    }
    // The handlers are registered on _server, so this has to follow its creation above.
    Routes();
}

DevServer::~DevServer()
{
    // Destroying a std::thread that is still joinable terminates the process, and the handlers use
    // the members, so the thread must end first.
    Stop();
}

void DevServer::Routes()
{
    _server->Post(R"(/api/.*)",
                  [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader)
                  {
                      std::string body;
                      // The body is read to its end even if a fault then answers, so no unread
                      // bytes precede the next request on a kept connection.
                      reader(
                          [&body](const char* data, std::size_t size)
                          {
                              body.append(data, size);
                              return true;
                          });
                      // Drawn before the form is decoded, so a malformed request uses up a fault
                      // index as well.
                      const auto faults = _faults.NextFor(request.path);
                      if (InjectFaults(faults, response))
                      {
                          return;
                      }
                      ZQ::Vantor::Infrastructure::StringDictionary form;
                      try
                      {
                          form = ZQ::Vantor::Infrastructure::FormUrlEncoding::Decode(body);
                      }
                      catch (const std::invalid_argument& e)
                      {
                          response.set_content(GameService::MalformedRequestAnswer(e.what()).dump(),
                                               "application/json");
                          return;
                      }
                      auto answer = _service.Handle(request.path, form, faults.expireToken);
                      if (!answer)
                      {
                          response.status = 404;
                          return;
                      }
                      // A refusal applied nothing, so no fault after the call strikes it.
                      const bool applied = !answer->contains(ZQ::Vantor::Domain::ResponseParamKey::ErrCode);
                      // The delay comes from the injector's settings because the decision's own
                      // delay field covers only the wait before the call.
                      SendAnswer(applied ? faults.afterApply : AfterApply::Answer, _faults.Delay(),
                                 answer->dump(), response);
                  });

    _server->Post(IdentityPath,
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      // Tested before the fault draw, so a request refused here uses no index and
                      // does not shift the faults of later ones.
                      if (!_identityPool)
                      {
                          response.status = 404;
                          return;
                      }
                      if (InjectFaults(_faults.NextFor(request.path), response))
                      {
                          return;
                      }
                      const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
                      auto answer =
                          _identityPool->Handle(request.get_header_value("X-Amz-Target"), request.body, now);
                      response.status = answer.status;
                      response.set_content(answer.body.dump(), "application/x-amz-json-1.1");
                  });

    _server->Post(ReportInbox::Path,
                  [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader)
                  {
                      // Reports do not meet the fault injector at all, so they leave its count
                      // unchanged.
                      if (!_reports)
                      {
                          response.status = 404;
                          return;
                      }
                      // Read no more than the limit allows: a larger body ends the read and is refused.
                      std::string body;
                      const bool isWhole = reader(
                          [&](const char* data, std::size_t size)
                          {
                              // The chunk is appended before the test, so the buffer may pass the
                              // limit by part of one chunk; a body of exactly the limit is still
                              // accepted.
                              body.append(data, size);
                              return body.size() <= _reports->MaxBodyBytes();
                          });
                      auto answer = isWhole ? _reports->Handle(request.get_header_value("Authorization"), body)
                                            : ReportInbox::Answer{413, R"({"error":"the report is too large"})"};
                      response.status = answer.status;
                      response.set_content(answer.body, "application/json");
                  });

    _server->Get(
        R"(/.*)",
        [this](const httplib::Request& request, httplib::Response& response)
        {
            auto under = [&request](const std::string& prefix)
            {
                // The prefix must be followed by a slash: "/content" covers "/content/a" but
                // neither "/contents/a" nor "/content" itself. "/" covers every path and needs its
                // own case.
                return prefix == "/" ||
                       (request.path.starts_with(prefix) && request.path.size() > prefix.size() &&
                        request.path[prefix.size()] == '/');
            };
            std::optional<std::filesystem::path> file;
            if (_content && under(_settings.contentPrefix))
            {
                // "/content/a.bundle" leaves "/a.bundle", whose leading slash Resolve removes.
                file = _content->Resolve(request.path.substr(_settings.contentPrefix.size()));
            }
            else if (_content && under(_settings.resourcesPrefix))
            {
                // "/resources/prd/x" becomes "resources/prd/x". With "/" as the content prefix,
                // the branch above takes every path and this one is not reached.
                file = _content->Resolve("resources" + request.path.substr(_settings.resourcesPrefix.size()));
            }
            // A missing file is refused before the fault draw, so it uses no index.
            if (!file)
            {
                response.status = 404;
                return;
            }
            if (InjectFaults(_faults.NextFor(request.path), response))
            {
                return;
            }
            // The provider runs after this handler returns and is stored in a std::function, which
            // needs a copyable callable. The shared pointer meets both needs by keeping the stream
            // open.
            auto stream = std::make_shared<std::ifstream>(*file, std::ios::binary);
            response.set_content_provider(
                std::filesystem::file_size(*file), ContentType(*file),
                [stream](std::size_t offset, std::size_t length, httplib::DataSink& sink)
                {
                    char buffer[64 * 1024];
                    // A short read at the end of the file sets failbit, with which the next seekg
                    // would do nothing.
                    stream->clear();
                    stream->seekg(static_cast<std::streamoff>(offset));
                    // httplib calls again until the announced size is sent: 150,000 bytes go out
                    // as 65,536, 65,536 and 18,928.
                    stream->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
                    // Reading nothing, as when the file shrank after its size was taken, returns
                    // false and ends the transfer.
                    return stream->gcount() > 0 &&
                           sink.write(buffer, static_cast<std::size_t>(stream->gcount()));
                });
        });

    _server->set_exception_handler(
        [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr error)
        {
            try
            {
                // An exception_ptr gives no access to the message, so it is thrown again to be
                // caught by type.
                std::rethrow_exception(error);
            }
            catch (const std::exception& e)
            {
                Log(fmt::format("error in {} {}: {}", request.method, request.path, e.what()));
            }
            response.status = 500;
        });

    _server->set_logger(
        [this](const httplib::Request& request, const httplib::Response& response)
        {
            if (_settings.logRequests)
            {
                Log(fmt::format("{} {} {}", request.method, request.path, response.status));
            }
        });
}

int DevServer::Start()
{
    int port = _settings.port;
    if (port == 0)
    {
        // Returns the chosen port, or -1 on failure, the value the other branch sets too.
        port = _server->bind_to_any_port(_settings.host);
    }
    else if (!_server->bind_to_port(_settings.host, port))
    {
        port = -1;
    }
    if (port < 0)
    {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}", _settings.host, _settings.port));
    }
    // Set before the thread starts: if the loop ended at once, a later store would overwrite the
    // thread's false and the wait below would not end.
    _listening = true;
    _thread = std::thread(
        [this]
        {
            _server->listen_after_bind();
            _listening = false;
        });
    // Stop only takes effect once the server runs, so Start returns when it does.
    while (_listening && !_server->is_running())
    {
        std::this_thread::yield();
    }
    return port;
}

void DevServer::Stop()
{
    // False before Start and after an earlier Stop, so a repeated call, the destructor's included,
    // does nothing.
    if (_thread.joinable())
    {
        _server->stop();
        _thread.join();
    }
}

void DevServer::Log(const std::string& line)
{
    if (_log)
    {
        // Requests are logged from several worker threads; the lock keeps their lines from mixing.
        std::lock_guard lock(_logMutex);
        *_log << line << std::endl;
    }
}

} // namespace Tessel::DevServer
