/*
 * Sits between a client and a storage peer on loopback, keeping a copy of each request before
 * passing it on. One handler serves GET, HEAD and PUT: it records, forwards with a new client,
 * then rebuilds the peer's answer for the caller. The recorded list is shared with the test thread
 * under the mutex. Cutting downloads changes only the answer, so the recording and the peer's view
 * stay the same.
 */
#include "delivery/tests/support/RecordingProxy.h"

#include <strings.h>

namespace
{
// Headers the proxy's own HTTP layers write or that describe the proxy's connection.
bool IsHopHeader(const std::string& name)
{
    static const char* const hop[] = {"Host",        "Content-Length", "Connection", "Keep-Alive", "Expect",
                                      "REMOTE_ADDR", "REMOTE_PORT",    "LOCAL_ADDR", "LOCAL_PORT"};
    // Header names are case-insensitive, so "host" matches "Host".
    for (const auto* h : hop)
    {
        if (strcasecmp(name.c_str(), h) == 0)
        {
            return true;
        }
    }
    return false;
}
} // namespace

RecordingProxy::RecordingProxy(int peerPort)
    : _peerPort(peerPort),
      _server(
          [this](httplib::Server& server)
          {
              auto forward = [this](const httplib::Request& request, httplib::Response& response)
              {
                  httplib::Headers headers;
                  {
                      // The lock covers the recording alone. Holding it while the peer answers
                      // would block Requests() and the other handlers.
                      std::lock_guard lock(_mutex);
                      _requests.push_back({request.method, request.target, {}, request.body});
                      for (const auto& [name, value] : request.headers)
                      {
                          // The recorded copy keeps the hop headers too, while the forwarded set
                          // leaves them out, so a test sees what the client really sent.
                          _requests.back().headers.emplace(name, value);
                          if (!IsHopHeader(name))
                          {
                              headers.emplace(name, value);
                          }
                      }
                  }
                  httplib::Client peer("127.0.0.1", _peerPort);
                  const auto type = request.get_header_value("Content-Type");
                  auto answer = request.method == "PUT"
                                    ? peer.Put(request.target, headers, request.body, type)
                                : request.method == "HEAD" ? peer.Head(request.target, headers)
                                                           : peer.Get(request.target, headers);
                  // No answer at all, such as a refused connection, becomes 502. Error statuses
                  // from the peer are answers and pass through below.
                  if (!answer)
                  {
                      response.status = 502;
                      return;
                  }
                  response.status = answer->status;
                  for (const auto& [name, value] : answer->headers)
                  {
                      // The ! binds before ==, so the second test is true for names other than
                      // Content-Type. That header is left to the calls below that set the body,
                      // which take the type as an argument.
                      if (!IsHopHeader(name) && !strcasecmp(name.c_str(), "Content-Type") == 0)
                      {
                          response.set_header(name, value);
                      }
                  }
                  if (request.method == "GET" && _cutDownloads && answer->status == 200)
                  {
                      // The provider runs after this handler has returned, so it shares ownership
                      // of the body. It announces the full size, writes half and returns false,
                      // which makes httplib drop the connection: of 1000 promised bytes the client
                      // gets 500.
                      auto body = std::make_shared<std::string>(answer->body);
                      response.set_content_provider(
                          body->size(), answer->get_header_value("Content-Type"),
                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink)
                          { return offset == 0 && sink.write(body->data(), body->size() / 2) && false; });
                  }
                  else if (request.method == "HEAD")
                  {
                      // A HEAD answer has no body to take a length from, and the copy loop skipped
                      // the peer's value, so it is set here.
                      response.set_header("Content-Length", answer->get_header_value("Content-Length"));
                  }
                  else
                  {
                      response.set_content(answer->body, answer->get_header_value("Content-Type"));
                  }
              };
              server.Get(R"(/.*)", forward);
              server.Put(R"(/.*)", forward);
          })
{
}

std::vector<RecordingProxy::Request> RecordingProxy::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

void RecordingProxy::Clear()
{
    std::lock_guard lock(_mutex);
    _requests.clear();
}
