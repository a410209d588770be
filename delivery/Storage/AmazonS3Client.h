#pragma once

#include "delivery/Storage/CognitoAWSCredentials.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/Web/WebBodySink.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Courier
{

// What a metadata request answers about an object.
struct ObjectMetadata
{
    std::chrono::system_clock::time_point LastModified;
    std::int64_t ContentLength = 0;
};

// S3 over HTTP(S) with Signature Version 4 (curl's signer, service "s3"), credentials from
// the identity pool. Each request carries X-Amz-Date, X-Amz-Content-SHA256 (the body's
// SHA-256) and X-Amz-Security-Token, all signed.
//
// A bucket name may carry a key prefix after its first "/": ("bucket/a/b", "k") addresses
// key "a/b/k" of bucket "bucket". Keys are given already escaped for the URL path, so the
// caller decides whether a '/' of the key is a separator or "%2F". Addressing is
// virtual-hosted style ("https://bucket.s3.…/key") or, for local peers, path style
// ("http://host:port/bucket/key").
//
// Failures: an error answer of the service is AmazonServiceException ("<Code>: <Message>"
// from its XML body, or the status line); network failures Engine::WebRequestException; a
// cancelled token Engine::OperationCanceledException. Main thread only.
class AmazonS3Client
{
public:
    // Objects larger than this are refused while they download.
    static constexpr std::size_t MaxObjectBytes = 512u * 1024 * 1024;

    AmazonS3Client(std::string region, std::string endpoint, bool pathStyle,
                   CognitoAWSCredentials credentials);

    Engine::Task<std::vector<std::uint8_t>> GetObject(std::string bucketName, std::string escapedKey,
                                                      Engine::CancellationToken token);
    // The same, the object's bytes written to the sink as they arrive.
    Engine::Task<void> GetObject(std::string bucketName, std::string escapedKey,
                                 std::shared_ptr<Engine::IWebBodySink> sink, Engine::CancellationToken token);
    // Uploads the file's bytes with the canned access control list: the file is read once
    // for its digest and then again while it is sent, never held in memory. A file that does
    // not open fails with std::runtime_error "Could not open file \"<path>\"".
    Engine::Task<void> PutObject(std::string bucketName, std::string escapedKey, std::filesystem::path file,
                                 std::string cannedAcl, Engine::CancellationToken token);
    Engine::Task<ObjectMetadata> GetObjectMetadata(std::string bucketName, std::string escapedKey,
                                                   Engine::CancellationToken token);

    // The URL of an object (for the tests and the log of the caller; carries no secret).
    std::string ObjectUrl(const std::string& bucketName, const std::string& escapedKey) const;
    const std::string& Region() const { return _region; }
    CognitoAWSCredentials& Credentials() { return _credentials; }

private:
    std::string _region;
    std::string _scheme;    // "https"
    std::string _authority; // "s3.ap-northeast-1.amazonaws.com" or "127.0.0.1:4568"
    bool _pathStyle;
    CognitoAWSCredentials _credentials;
};

} // namespace Courier
