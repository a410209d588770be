/*
 * Runs storage operations on one process-wide S3 client, adding a time-out to each attempt and
 * repeating failed ones. A public operation logs the call, checks the set-up and wraps its Do…
 * counterpart in a closure. RetryIfThrow calls that closure anew for each attempt. The Do… method
 * links the caller's token with the time-out, escapes the key, awaits the client, and logs and
 * rethrows a failure. All of them share the state that SetUp fills, so SetUp has to run first.
 */
#include "delivery/Storage/AwsClient.h"

#include "delivery/Storage/StorageSettings.h"
#include "delivery/Storage/UriEscaping.h"
#include "engine/Tasks/Waits.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Courier
{

namespace
{
// The client is optional because it has no default constructor and is created by the first SetUp,
// while config is replaced by every successful one.
struct ClientState
{
    std::shared_ptr<const AwsClientConfig> config;
    std::optional<AmazonS3Client> s3Client;
    bool isInitialized = false;
};

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other source files.
ClientState& State()
{
    static ClientState state;
    return state;
}

// Valid only after SetUp, as the pointer is not checked here. The next SetUp may destroy the
// object behind the reference, so do not keep it across an await.
const AwsClientConfig& Config()
{
    return *State().config;
}

// Needs a completed SetUp as well: dereferencing an empty optional is undefined. Overlapping
// operations work on this one client and its credentials.
AmazonS3Client& S3()
{
    return *State().s3Client;
}

void WriteToConfiguredLogger(Engine::LogType type, const std::string& message)
{
    // A configuration without a logger is allowed; the message is then dropped.
    if (const auto& logger = Config().Logger())
    {
        logger->Write(type, message);
    }
}

// The caller's token, and the attempt's time-out on scaled frame time.
Engine::CancellationTokenSource AttemptTokenSource(const Engine::CancellationToken& cancellationToken)
{
    // Made anew for each attempt, so a retry gets the full time-out again. The duration is
    // converted to fractional seconds: 1500 ms become 1.5.
    auto source = Engine::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    source.CancelAfter(std::chrono::duration<double>(Config().Timeout()).count());
    return source;
}

constexpr std::size_t ReadBlockBytes = 16384;

// The file an object is read into: "<path>.part" while the bytes arrive, put in place as the
// path once they arrived whole, removed when the attempt ends otherwise.
class PartFile : public Engine::IWebBodySink
{
public:
    // Members are initialised in the order of their declaration, so _path, _part and _file must
    // stay in that order: each is built from the one before. Mode "wb" empties a leftover part
    // file. If the open fails, the constructor throws and the destructor does not run.
    explicit PartFile(std::filesystem::path path)
        : _path(std::move(path)), _part(_path.string() + ".part"), _file(std::fopen(_part.c_str(), "wb"))
    {
        if (!_file)
        {
            throw std::runtime_error("Could not create file \"" + _part.string() + "\"");
        }
    }
    ~PartFile() override
    {
        if (_file)
        {
            std::fclose(_file);
        }
        // Also true after a failed close or rename in Keep. The error_code overload reports a
        // failed removal without throwing, which a destructor must not do.
        if (!_kept)
        {
            std::error_code ignored;
            std::filesystem::remove(_part, ignored);
        }
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool Write(std::span<const std::uint8_t> block) override
    {
        return std::fwrite(block.data(), 1, block.size(), _file) == block.size();
    }

    // Closes the file and puts it in place; throws when it could not be written whole.
    void Keep()
    {
        // fclose writes out buffered bytes, so a full disk may show only here. _file is cleared
        // first because the stream is gone even when fclose fails, and the destructor must not
        // close it again.
        if (std::fclose(std::exchange(_file, nullptr)) != 0)
        {
            throw std::runtime_error("Could not write file \"" + _part.string() + "\"");
        }
        // Replaces a file already at the path. _kept is set only afterwards, so a rename that
        // throws still leaves the part file to the destructor.
        std::filesystem::rename(_part, _path);
        _kept = true;
    }

private:
    std::filesystem::path _path;
    std::filesystem::path _part;
    std::FILE* _file;
    bool _kept = false;
};
} // namespace

const std::string& AwsClient::RegionEndpointSystemName()
{
    return S3RegionEndpoint().SystemName;
}

const RegionEndpoint& AwsClient::S3RegionEndpoint()
{
    static const RegionEndpoint tokyo{"ap-northeast-1", "Asia Pacific (Tokyo)"};
    return tokyo;
}

void AwsClient::SetUp(std::shared_ptr<const AwsClientConfig> config)
{
    if (!config)
    {
        throw std::invalid_argument("AwsClientConfigが設定されていません");
    }
    auto& state = State();
    // Runs before config is moved from, since the pool id is read from it. If building the client
    // throws, the configuration and the initialised flag stay as they were.
    if (!state.s3Client)
    {
        CognitoAWSCredentials credentials(config->IdentityPoolId(),
                                          CognitoIdentityClient(StorageSettings::IdentityEndpoint()));
        state.s3Client.emplace(RegionEndpointSystemName(), StorageSettings::S3Endpoint(),
                               StorageSettings::PathStyle(), std::move(credentials));
    }
    state.config = std::move(config);
    state.isInitialized = true;
}

void AwsClient::ResetForTests()
{
    // Destroys the client, which running operations still use after their awaits, so they must
    // have ended before this call.
    State() = ClientState{};
}

void AwsClient::ThrowIfNotInitialized()
{
    if (!State().isInitialized)
    {
        throw std::logic_error("AwsClientのセットアップが完了していません");
    }
}

Engine::Task<std::vector<std::uint8_t>> AwsClient::GetObjectAsync(std::string bucketName,
                                                                  std::string fileName,
                                                                  Engine::CancellationToken cancellationToken)
{
    Engine::Log::Info("AwsAPIClient.GetObjectAsync Bucket[ " + bucketName + " ] FileName[ " + fileName +
                      " ]");
    // Stands outside the retried closure, so a missing SetUp fails at once instead of being
    // repeated.
    ThrowIfNotInitialized();
    const auto& config = Config();
    // The closure copies the arguments, so every attempt starts from the same values. The
    // std::function type is spelled out because RetryIfThrow cannot deduce T from a bare lambda.
    std::function<Engine::Task<std::vector<std::uint8_t>>()> attempt = [=]
    { return DoGetObjectAsync(bucketName, fileName, cancellationToken); };
    // The retry count and pause are passed by value here. A SetUp during the attempts therefore
    // affects the time-out and logger of later ones, but not their number or spacing.
    auto attempts =
        RetryIfThrow(config.MaxRetryCount(), config.RetryIntervalMilliseconds(), std::move(attempt));
    co_return co_await std::move(attempts);
}

Engine::Task<void> AwsClient::GetObjectToFileAsync(std::string bucketName, std::string fileName,
                                                   std::string localFilePath,
                                                   Engine::CancellationToken cancellationToken)
{
    Engine::Log::Info("AwsAPIClient.GetObjectToFileAsync Bucket[ " + bucketName + " ] FileName[ " + fileName +
                      " ] LocalFilePath[ " + localFilePath + " ]");
    ThrowIfNotInitialized();
    const auto& config = Config();
    // Each attempt creates its own part file, so a retry reads the object from its beginning.
    std::function<Engine::Task<void>()> attempt = [=]
    { return DoGetObjectToFileAsync(bucketName, fileName, localFilePath, cancellationToken); };
    auto attempts =
        RetryIfThrow(config.MaxRetryCount(), config.RetryIntervalMilliseconds(), std::move(attempt));
    co_await std::move(attempts);
}

Engine::Task<void> AwsClient::PutObjectAsync(std::string bucketName, std::string localFilePath,
                                             std::string fileName,
                                             Engine::CancellationToken cancellationToken)
{
    Engine::Log::Info("AwsAPIClient.PutObjectAsync Bucket[ " + bucketName + " ] FileName[ " + fileName +
                      " ] LocalFilePath[ " + localFilePath + " ]");
    ThrowIfNotInitialized();
    const auto& config = Config();
    // The local path comes before the object name here, while GetObjectToFileAsync takes it last.
    // Both are strings, so swapping them would still compile.
    std::function<Engine::Task<void>()> attempt = [=]
    { return DoPutObjectAsync(bucketName, localFilePath, fileName, cancellationToken); };
    auto attempts =
        RetryIfThrow(config.MaxRetryCount(), config.RetryIntervalMilliseconds(), std::move(attempt));
    co_await std::move(attempts);
}

Engine::Task<ObjectMetadata> AwsClient::GetObjectMetadataAsync(std::string bucketName, std::string fileName,
                                                               Engine::CancellationToken cancellationToken)
{
    Engine::Log::Info("AwsAPIClient.GetObjectMetadataAsync Bucket[ " + bucketName + " ] FileName[ " +
                      fileName + " ]");
    ThrowIfNotInitialized();
    const auto& config = Config();
    std::function<Engine::Task<ObjectMetadata>()> attempt = [=]
    { return DoGetObjectMetadataAsync(bucketName, fileName, cancellationToken); };
    auto attempts =
        RetryIfThrow(config.MaxRetryCount(), config.RetryIntervalMilliseconds(), std::move(attempt));
    co_return co_await std::move(attempts);
}

Engine::Task<std::vector<std::uint8_t>>
AwsClient::DoGetObjectAsync(std::string bucketName, std::string fileName,
                            Engine::CancellationToken cancellationToken)
{
    try
    {
        // Lives in the coroutine frame while the read is awaited. The client passes this token to
        // the credential fetch and to the request, so the time-out spans both.
        const auto source = AttemptTokenSource(cancellationToken);
        auto get = S3().GetObject(bucketName, UriEscaping::EscapePath(fileName), source.Token());
        co_return co_await std::move(get);
    }
    catch (const std::exception& error)
    {
        WriteToConfiguredLogger(Engine::LogType::Error,
                                fmt::format("DoGetObjectAsync: Error [ {} ]", error.what()));
        // Rethrows the original exception with its own type, which RetryIfThrow hands to the
        // caller if no retry is left.
        throw;
    }
}

Engine::Task<void> AwsClient::DoGetObjectToFileAsync(std::string bucketName, std::string fileName,
                                                     std::string localFilePath,
                                                     Engine::CancellationToken cancellationToken)
{
    try
    {
        const auto source = AttemptTokenSource(cancellationToken);
        // Created before the request, so a path that cannot be written fails without network
        // traffic.
        const auto file = std::make_shared<PartFile>(localFilePath);
        auto get = S3().GetObject(bucketName, UriEscaping::EscapePath(fileName), file, source.Token());
        co_await std::move(get);
        // Reached only when the read succeeded. Otherwise the await throws, and the part file is
        // removed once its last owner releases it.
        file->Keep();
    }
    catch (const std::exception& error)
    {
        WriteToConfiguredLogger(Engine::LogType::Error,
                                fmt::format("GetObjectToFileAsync: Error[ {} ]", error.what()));
        throw;
    }
}

Engine::Task<void> AwsClient::DoPutObjectAsync(std::string bucketName, std::string localFilePath,
                                               std::string fileName,
                                               Engine::CancellationToken cancellationToken)
{
    try
    {
        const auto source = AttemptTokenSource(cancellationToken);
        // A retry passes through PutObject from the start, so the file is hashed again. The canned
        // list "private" gives access to the object's owner only.
        auto put = S3().PutObject(bucketName, UriEscaping::EscapePath(fileName), localFilePath, "private",
                                  source.Token());
        co_await std::move(put);
    }
    catch (const std::exception& error)
    {
        WriteToConfiguredLogger(Engine::LogType::Error,
                                fmt::format("PutObjectAsync: Error[ {} ]", error.what()));
        throw;
    }
}

Engine::Task<ObjectMetadata> AwsClient::DoGetObjectMetadataAsync(std::string bucketName, std::string fileName,
                                                                 Engine::CancellationToken cancellationToken)
{
    try
    {
        const auto source = AttemptTokenSource(cancellationToken);
        auto metadata =
            S3().GetObjectMetadata(bucketName, UriEscaping::EscapeDataString(fileName), source.Token());
        co_return co_await std::move(metadata);
    }
    catch (const std::exception& error)
    {
        WriteToConfiguredLogger(Engine::LogType::Error,
                                fmt::format("GetObjectMetadataAsync: Error[ {}] ", error.what()));
        throw;
    }
}

// With maxRetryCount 2, two failures lower remaining to 1 and then 0, with warnings numbered 1 and
// 2; a third failure is rethrown. With 0 there is one attempt and no pause. A negative count
// throws before the first attempt.
template <typename T>
Engine::Task<T> AwsClient::RetryIfThrow(int maxRetryCount, int retryIntervalMilliseconds,
                                        std::function<Engine::Task<T>()> getTargetTask)
{
    int remaining = maxRetryCount;
    if (remaining < 0)
    {
        throw std::logic_error("ありえないルート");
    }
    while (true)
    {
        // Carries the exception out of the handler, because co_await is not allowed inside a catch
        // block and the pause below needs it.
        std::exception_ptr failure;
        try
        {
            auto attempt = getTargetTask();
            // Also valid when T is void, since a coroutine may co_return a void expression.
            co_return co_await std::move(attempt);
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        Engine::Log::Exception(failure);
        if (remaining <= 0)
        {
            std::rethrow_exception(failure);
        }
        remaining -= 1;
        // The divisor is a double to keep fractions of a second: 1500 gives 1.5, where integer
        // division would give 1.
        Engine::Delay pause(retryIntervalMilliseconds / 1000.0);
        co_await pause;
        WriteToConfiguredLogger(Engine::LogType::Warning,
                                fmt::format("通信エラーのためリトライ:{0}", maxRetryCount - remaining));
        if (remaining < 0)
        {
            throw std::logic_error("ありえないルート");
        }
    }
}

std::vector<std::uint8_t> AwsClient::ReadFully(std::istream& input)
{
    std::vector<std::uint8_t> bytes;
    char block[ReadBlockBytes];
    while (true)
    {
        // A short last read sets the stream's fail bit but gcount still reports its bytes; the
        // next read then yields 0 and ends the loop. A stream of 20000 bytes gives 16384, 3616 and
        // 0, and an empty one gives an empty vector.
        input.read(block, sizeof block);
        const auto count = input.gcount();
        if (count <= 0)
        {
            break;
        }
        bytes.insert(bytes.end(), block, block + count);
    }
    return bytes;
}

} // namespace Courier
