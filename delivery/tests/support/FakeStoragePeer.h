#pragma once

#include "engine/tests/support/LoopbackHttpServer.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A loopback stand-in for both storage services, written for the tests: the identity pool
// at "/identity" (GetId, GetCredentialsForIdentity) and a path-style object store everywhere
// else, keeping objects in memory. It records every request and can refuse every object
// request with an error answer.
class FakeStoragePeer
{
public:
    struct Request
    {
        std::string method;
        std::string target; // as sent, still percent-encoded
        std::map<std::string, std::string> headers;
        std::string body;
    };

    FakeStoragePeer();

    std::string IdentityEndpoint() const { return _server.Url("/identity"); }
    std::string S3Endpoint() const { return _server.Url(""); }

    // Object requests are answered 500 with an S3 error document.
    void FailObjects(bool fail) { _failObjects = fail; }
    // Seconds from now after which the handed-out credentials expire.
    void SetCredentialSeconds(long seconds) { _credentialSeconds = seconds; }

    std::vector<Request> Requests() const;
    std::vector<Request> ObjectRequests() const;
    int CredentialCount() const { return _credentialCount; }

private:
    void Record(const httplib::Request& request);

    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::map<std::string, std::string> _objects;
    std::atomic<bool> _failObjects{false};
    std::atomic<long> _credentialSeconds{3600};
    std::atomic<int> _credentialCount{0};
    LoopbackHttpServer _server;
};
