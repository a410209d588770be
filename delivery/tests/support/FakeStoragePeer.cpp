/*
 * Plays an identity service and an object store on one loopback server. A POST to "/identity"
 * yields an identity or numbered credentials, while GET, HEAD and PUT on other paths work on an
 * in-memory map keyed by path. Both handlers record the request first, so refused and unanswerable
 * requests are listed too. The mutex guards the list and the map; the settings a test changes
 * while the server runs are atomics.
 */
#include "delivery/tests/support/FakeStoragePeer.h"

#include <nlohmann/json.hpp>

#include <chrono>

// The handlers capture this and use the other members from server threads. _server is declared
// last in the class, so those members exist before it starts and outlive it.
FakeStoragePeer::FakeStoragePeer()
    : _server(
          [this](httplib::Server& server)
          {
              server.Post(
                  "/identity",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      Record(request);
                      const auto body = nlohmann::json::parse(request.body);
                      const auto target = request.get_header_value("X-Amz-Target");
                      // Only GetId is told apart by its target header; a POST with another target
                      // gets credentials.
                      if (target == "AWSCognitoIdentityService.GetId")
                      {
                          response.set_content(
                              nlohmann::json{{"IdentityId", "ap-northeast-1:identity-1"}}.dump(),
                              "application/x-amz-json-1.1");
                          return;
                      }
                      // The number goes into all three values, so a test can tell which set signed
                      // a request: the first answer carries AKID1, SECRET1 and TOKEN1, the next
                      // AKID2 and so on.
                      const auto count = ++_credentialCount;
                      const auto now = std::chrono::system_clock::now().time_since_epoch();
                      // Whole seconds since the epoch. With the default 3600 the credentials last
                      // an hour; a negative setting hands out ones that have already expired.
                      const auto expiration =
                          std::chrono::duration_cast<std::chrono::seconds>(now).count() + _credentialSeconds;
                      response.set_content(nlohmann::json{{"IdentityId", body.at("IdentityId")},
                                                          {"Credentials",
                                                           {{"AccessKeyId", "AKID" + std::to_string(count)},
                                                            {"SecretKey", "SECRET" + std::to_string(count)},
                                                            {"SessionToken", "TOKEN" + std::to_string(count)},
                                                            {"Expiration", expiration}}}}
                                               .dump(),
                                           "application/x-amz-json-1.1");
                  });
              auto object = [this](const httplib::Request& request, httplib::Response& response)
              {
                  // Must come before the lock below: Record takes the same mutex, which is not
                  // recursive.
                  Record(request);
                  if (_failObjects)
                  {
                      response.status = 500;
                      response.set_content(
                          "<Error><Code>InternalError</Code><Message>We encountered an internal "
                          "error.</Message></Error>",
                          "application/xml");
                      return;
                  }
                  std::lock_guard lock(_mutex);
                  if (request.method == "PUT")
                  {
                      // Replaces an object already stored under the path. No status is set, so
                      // httplib answers 200 with an empty body.
                      _objects[request.path] = request.body;
                      return;
                  }
                  const auto it = _objects.find(request.path);
                  if (it == _objects.end())
                  {
                      response.status = 404;
                      // httplib sends HEAD requests to the GET handler as well, and an answer to
                      // HEAD has no body, so the error document is for GET alone.
                      if (request.method == "GET")
                      {
                          response.set_content(
                              "<Error><Code>NoSuchKey</Code><Message>The specified key does not "
                              "exist.</Message></Error>",
                              "application/xml");
                      }
                      return;
                  }
                  response.set_header("Last-Modified", "Wed, 30 Dec 2026 05:13:06 GMT");
                  response.set_content(it->second, "application/octet-stream");
              };
              server.Get(R"(/.*)", object);
              server.Put(R"(/.*)", object);
          })
{
}

void FakeStoragePeer::Record(const httplib::Request& request)
{
    // Copies the request before taking the lock, which then covers just the append. Headers are
    // assigned by name, so one sent twice under the same spelling keeps a single value.
    Request recorded{request.method, request.target, {}, request.body};
    for (const auto& [name, value] : request.headers)
    {
        recorded.headers[name] = value;
    }
    std::lock_guard lock(_mutex);
    _requests.push_back(std::move(recorded));
}

std::vector<FakeStoragePeer::Request> FakeStoragePeer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

std::vector<FakeStoragePeer::Request> FakeStoragePeer::ObjectRequests() const
{
    std::vector<Request> objects;
    // Requests() returns a copy, so moving entries out of it leaves the recorded list whole.
    for (auto& request : Requests())
    {
        if (request.target != "/identity")
        {
            objects.push_back(std::move(request));
        }
    }
    return objects;
}
