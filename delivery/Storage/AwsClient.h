#pragma once

#include "delivery/Storage/AmazonS3Client.h"
#include "delivery/Storage/AwsClientConfig.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace Courier
{

// A region of the storage service.
struct RegionEndpoint
{
    std::string SystemName;
    std::string DisplayName;
};

// The object-storage facade of the process: read an object, write one from a local file,
// read an object's metadata, with credentials from the identity pool, a time-out per attempt
// and the retries of the configuration.
//
// SetUp stores the configuration and, the first time only, creates the S3 client for the
// Tokyo region over the storage settings (StorageSettings) and the configuration's identity
// pool; a later SetUp replaces the retry values, time-out and logger but keeps that client
// and its credentials.
//
// Each operation logs its call ("AwsAPIClient.GetObjectAsync Bucket[ … ] FileName[ … ]"),
// fails before any request when SetUp has not run ("AwsClientのセットアップが完了していません"),
// then makes up to MaxRetryCount + 1 attempts. An attempt is cancelled by the caller's token
// or by the time-out, counted on scaled frame time (it does not run while the game is
// paused); a failed attempt logs "…: Error[ message ]" through the configured logger, the
// exception to the engine log, waits RetryIntervalMilliseconds of frame time, warns
// "通信エラーのためリトライ:N" and tries again. The last failure reaches the caller as it was
// thrown. Get and put use the key as it is (a '/' separates path segments); the metadata
// request escapes the key as URI data first (a '/' is sent as %2F).
//
// Main thread only; operations may overlap.
class AwsClient
{
public:
    static const std::string& RegionEndpointSystemName(); // "ap-northeast-1"
    static const RegionEndpoint& S3RegionEndpoint();

    // An empty config fails with std::invalid_argument "AwsClientConfigが設定されていません"
    // and changes nothing.
    static void SetUp(std::shared_ptr<const AwsClientConfig> config);

    static Engine::Task<std::vector<std::uint8_t>>
    GetObjectAsync(std::string bucketName, std::string fileName,
                   Engine::CancellationToken cancellationToken = {});
    static Engine::Task<void> PutObjectAsync(std::string bucketName, std::string localFilePath,
                                             std::string fileName,
                                             Engine::CancellationToken cancellationToken = {});
    // Reads the object into a local file instead of memory: its bytes go to
    // "<localFilePath>.part" as they arrive, which becomes localFilePath once the object
    // arrived whole; a failed attempt leaves neither file. Logged ("AwsAPIClient.
    // GetObjectToFileAsync Bucket[ … ] FileName[ … ] LocalFilePath[ … ]"), timed and retried
    // like the others.
    static Engine::Task<void> GetObjectToFileAsync(std::string bucketName, std::string fileName,
                                                   std::string localFilePath,
                                                   Engine::CancellationToken cancellationToken = {});
    // The object's last-modified time and its content length.
    static Engine::Task<ObjectMetadata>
    GetObjectMetadataAsync(std::string bucketName, std::string fileName,
                           Engine::CancellationToken cancellationToken = {});

    // Forgets the configuration and the S3 client, so the next SetUp starts over. For tests
    // that set the client up against several peers in one process.
    static void ResetForTests();

    // Reads the stream to its end in blocks of 16384 bytes.
    static std::vector<std::uint8_t> ReadFully(std::istream& input);

private:
    static void ThrowIfNotInitialized();
    static Engine::Task<std::vector<std::uint8_t>>
    DoGetObjectAsync(std::string bucketName, std::string fileName,
                     Engine::CancellationToken cancellationToken);
    static Engine::Task<void> DoGetObjectToFileAsync(std::string bucketName, std::string fileName,
                                                     std::string localFilePath,
                                                     Engine::CancellationToken cancellationToken);
    static Engine::Task<void> DoPutObjectAsync(std::string bucketName, std::string localFilePath,
                                               std::string fileName,
                                               Engine::CancellationToken cancellationToken);
    static Engine::Task<ObjectMetadata> DoGetObjectMetadataAsync(std::string bucketName, std::string fileName,
                                                                 Engine::CancellationToken cancellationToken);
    template <typename T>
    static Engine::Task<T> RetryIfThrow(int maxRetryCount, int retryIntervalMilliseconds,
                                        std::function<Engine::Task<T>()> getTargetTask);
};

} // namespace Courier
