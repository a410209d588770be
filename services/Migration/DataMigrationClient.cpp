#include "services/Migration/DataMigrationClient.h"

#include "server_client/Domain/RequestId.h"
#include "server_client/VantorClient.h"
#include "server_client/VantorSettings.h"
#include "services/Migration/DataMigrator.h"
#include "services/Migration/MigrationAPIClient.h"
#include "services/Migration/MigrationId.h"
#include "services/Migration/PendingMigrationRedeem.h"
#include "services/Migration/PlayerMigrationData.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace Tessel
{

namespace
{
using ErrorType = DataMigrationException::ErrorType;

struct ClientState
{
    std::optional<DataMigrationClientConfig> config;
    std::string userId;
    std::function<void()> onDataReset;
    DataMigrator migrator;
};

ClientState& State()
{
    static ClientState state;
    return state;
}

const DataMigrationClientConfig& Config()
{
    auto& state = State();
    if (!state.config)
    {
        throw std::logic_error("DataMigrationClient: Setup has not run");
    }
    return *state.config;
}

void Log(Engine::LogType type, const std::string& message)
{
    if (const auto& logger = Config().Logger)
    {
        logger->Write(type, message);
    }
}

void ThrowIfInvalidId(const std::string& id)
{
    if (!MigrationId::IsValid(id))
    {
        throw DataMigrationException(ErrorType::ServerInputUserError, "Invalid Migration Id");
    }
}

// Resets the stored migration and tells the game; a failure is 50001.
void ResetLocalData()
{
    try
    {
        PlayerMigrationData::Reset();
        if (State().onDataReset)
        {
            State().onDataReset();
        }
    }
    catch (const std::exception& error)
    {
        throw DataMigrationException(ErrorType::DataResetError, error.what());
    }
}

// A platform other than this build's, among the known ones (1 Apple, 2 Google).
bool IsOtherPlatform(const std::string& platformId)
{
    const auto own = std::to_string(ZQ::Vantor::VantorSettings::PlatformId());
    return (platformId == "1" || platformId == "2") && platformId != own;
}

std::int64_t NowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ThrowIfInvalidObjectName(const std::string& name)
{
    if (!MigrationId::IsValidObjectName(name))
    {
        throw DataMigrationException(ErrorType::ServerInputUserError, "Invalid Object Name");
    }
}

Engine::Task<void> Put(std::string bucketName, std::string objectName)
{
    ThrowIfInvalidObjectName(objectName);
    auto put = State().migrator.PutMigrationData(std::move(bucketName), std::move(objectName));
    co_await std::move(put);
}

// The server's answer to a redeem was definite (a refusal): nothing was applied, and the
// redeem need not be sent again. A stale token or a refused login of this device's own
// account may mean it was applied.
bool IsDefiniteRefusal(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const DataMigrationException& error)
    {
        const auto code = static_cast<int>(error.GetErrorType());
        const auto server = static_cast<int>(ErrorType::ServerError);
        return code > server && code < server + 10000 && code != server + 5003 && code != server + 5004;
    }
    catch (...)
    {
        return false;
    }
}

// Downloads and checks the migration's data, keeps the redeem until it completes, moves the
// account on the server under the redeem's request id and then puts the download in place.
Engine::Task<void> Redeem(PendingMigrationRedeem redeem)
{
    // A kept redeem comes back from the preferences: its id names a file as well.
    ThrowIfInvalidId(redeem.Password);
    auto& state = State();
    const auto& config = Config();
    auto stage = state.migrator.StageMigrationData(config.MigrationBucketName, redeem.Password);
    const auto staged = co_await std::move(stage);
    redeem.Save();
    std::exception_ptr failure;
    try
    {
        auto migrate = MigrationAPIClient::DoDataMigration(redeem.UserId, redeem.Password, redeem.RequestId);
        co_await std::move(migrate);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    if (failure)
    {
        state.migrator.DiscardStagedData(staged);
        if (IsDefiniteRefusal(failure))
        {
            PendingMigrationRedeem::Clear();
        }
        else
        {
            // The last attempts went with the session the client holds now.
            redeem.AccessToken = ZQ::Vantor::VantorClient::AccessToken();
            redeem.Save();
        }
        std::rethrow_exception(failure);
    }
    try
    {
        state.migrator.CommitStagedData(staged);
    }
    catch (const std::exception& error)
    {
        state.migrator.DiscardStagedData(staged);
        throw DataMigrationException(ErrorType::UnKnownError, error.what());
    }
    PendingMigrationRedeem::Clear();
    ResetLocalData();
}

Engine::Task<void> Restore(std::string bucketName, std::string objectName)
{
    ThrowIfInvalidObjectName(objectName);
    auto migrate = State().migrator.MigrateData(std::move(bucketName), std::move(objectName));
    co_await std::move(migrate);
    ResetLocalData();
}
} // namespace

void DataMigrationClient::Setup(DataMigrationClientConfig config, std::string userId,
                                std::function<void()> onDataReset)
{
    auto& state = State();
    state.migrator.SetUp(config.MigrationFilePath);
    state.config = std::move(config);
    state.userId = std::move(userId);
    state.onDataReset = std::move(onDataReset);
}

Engine::Task<DataMigrationInformation> DataMigrationClient::FetchSelfMigrationDataInformation()
{
    Config();
    co_return DataMigrationInformation{PlayerMigrationData::UserId(), PlayerMigrationData::Password(),
                                       PlayerMigrationData::LastModifiedBinary()};
}

Engine::Task<bool> DataMigrationClient::ValidateSelfMigrationCount()
{
    Config();
    const auto password = PlayerMigrationData::Password();
    if (password.empty())
    {
        co_return false;
    }
    ThrowIfInvalidId(password);
    auto fetch = MigrationAPIClient::FetchMigrateData(password);
    const auto migration = co_await std::move(fetch);
    if (migration.MigrationCount() < 1)
    {
        co_return false;
    }
    Log(Engine::LogType::Log, "ValidateSelfMigrationCount: UsedMigrationData");
    ResetLocalData();
    co_return true;
}

Engine::Task<DataMigrationInformation> DataMigrationClient::PutMigrationData()
{
    const auto& config = Config();
    auto id = PlayerMigrationData::Password();
    if (id.empty())
    {
        auto generate = MigrationAPIClient::GenerateMigrationId();
        id = co_await std::move(generate);
    }
    auto put = Put(config.MigrationBucketName, id);
    co_await std::move(put);
    auto fetch = State().migrator.FetchMigrationMetadata(config.MigrationBucketName, id);
    const auto metadata = co_await std::move(fetch);
    if (metadata.ContentLength < config.DataSizeThresholdToValidate)
    {
        throw DataMigrationException(
            ErrorType::S3ObjectSizeError,
            fmt::format("S3 Object Size Error: ContentLength[{0}]", metadata.ContentLength));
    }
    DataMigrationInformation information{State().userId, id, NowMilliseconds()};
    PlayerMigrationData::SetUserId(information.UserId);
    PlayerMigrationData::SetPassword(information.Password);
    PlayerMigrationData::SetLastModifiedBinary(information.LastModifiedBinary);
    PlayerMigrationData::Save();
    co_return information;
}

Engine::Task<void> DataMigrationClient::ValidateMigrateData(DataMigrationRequest request)
{
    Config();
    if (request.Password.empty())
    {
        co_return;
    }
    ThrowIfInvalidId(request.Password);
    if (const auto pending = PendingMigrationRedeem::Load();
        pending && pending->UserId == request.UserId && pending->Password == request.Password)
    {
        co_return; // this device's own redeem, maybe applied already: MigrateData completes it
    }
    auto fetch = MigrationAPIClient::FetchMigrateData(request.Password);
    const auto migration = co_await std::move(fetch);
    if (migration.MigrationCount() >= 1)
    {
        throw DataMigrationException(
            ErrorType::UsedMigrationData,
            fmt::format("Used Migration Data: migrateCount[{0}]", migration.MigrationCount()));
    }
    if (IsOtherPlatform(migration.MigrationPlatformId()))
    {
        throw DataMigrationException(ErrorType::OtherPlatform, "Other Platform Data: platformId[" +
                                                                   migration.MigrationPlatformId() + "]");
    }
}

Engine::Task<Courier::ObjectMetadata>
DataMigrationClient::FetchMigrationMetadata(DataMigrationRequest request)
{
    const auto& config = Config();
    ThrowIfInvalidId(request.Password);
    auto fetch = State().migrator.FetchMigrationMetadata(config.MigrationBucketName, request.Password);
    co_return co_await std::move(fetch);
}

Engine::Task<void> DataMigrationClient::MigrateData(DataMigrationRequest request)
{
    Config();
    if (request.UserId == State().userId)
    {
        throw DataMigrationException(ErrorType::SameApp, "同一アプリ間での引き継ぎ不可");
    }
    ThrowIfInvalidId(request.Password);
    auto pending = PendingMigrationRedeem::Load();
    if (pending && (pending->UserId != request.UserId || pending->Password != request.Password))
    {
        // An earlier redeem may have been applied: it completes first.
        auto earlier = Redeem(*pending);
        co_await std::move(earlier);
        pending.reset();
    }
    const auto account = ZQ::Vantor::VantorClient::Account();
    auto redeem = Redeem(pending.value_or(PendingMigrationRedeem{
        ZQ::Vantor::Domain::RequestId::New(), request.UserId, request.Password, account.UserId(),
        account.LoginToken(), ZQ::Vantor::VantorClient::AccessToken()}));
    co_await std::move(redeem);
}

Engine::Task<bool> DataMigrationClient::CompletePendingRedeem(bool signInRefused)
{
    Config();
    auto pending = PendingMigrationRedeem::Load();
    if (!pending)
    {
        co_return false;
    }
    if (signInRefused)
    {
        ZQ::Vantor::VantorClient::RestoreSession(pending->OwnUserId, pending->OwnLoginToken,
                                                 pending->AccessToken);
    }
    auto redeem = Redeem(*pending);
    co_await std::move(redeem);
    co_return true;
}

bool DataMigrationClient::ValidateSelfMigrationOnRefusedLogin()
{
    Config();
    if (PlayerMigrationData::Password().empty())
    {
        return false;
    }
    Log(Engine::LogType::Log, "ValidateSelfMigrationCount: UsedMigrationData");
    ResetLocalData();
    return true;
}

ErrorMessage DataMigrationClient::GetErrorInformation(const DataMigrationException& error)
{
    auto failed = [](const std::string& subTitle) {
        return ErrorMessage{ErrorMessage::FailedTitle, subTitle, ErrorMessage::CheckInputDescription};
    };
    switch (error.GetErrorType())
    {
    case ErrorType::SameApp:
        return failed(ErrorMessage::SameAppSubTitle);
    case ErrorType::OtherPlatform:
        return failed(ErrorMessage::OtherPlatformSubTitle);
    case ErrorType::UsedMigrationData:
        return failed(ErrorMessage::UsedIdSubTitle);
    case ErrorType::ServerNotFoundError:
    case ErrorType::ServerInputUserError:
    case ErrorType::ServerValidateError:
        return failed(ErrorMessage::InvalidCombinationSubTitle);
    case ErrorType::ApiRequestError:
    case ErrorType::ApiTimeOut:
    case ErrorType::S3Exception:
    case ErrorType::S3TimeOut:
        return {ErrorMessage::NetworkTitle, "", ErrorMessage::NetworkDescription};
    default:
        return {ErrorMessage::FailedTitle, "", ErrorMessage::NetworkDescription};
    }
}

Engine::Task<void> DataMigrationClient::PutContactUsData(std::string objectName)
{
    return Put(Config().ContactUsBucketName, std::move(objectName));
}

Engine::Task<void> DataMigrationClient::MigrateContactUsData(std::string objectName)
{
    return Restore(Config().ContactUsBucketName, std::move(objectName));
}

void DataMigrationClient::ResetDataMigrationStore()
{
    PlayerMigrationData::Reset();
}

Engine::Task<void> DataMigrationClient::PutDebugData(std::string bucketName, std::string objectName)
{
    Config();
    return Put(std::move(bucketName), std::move(objectName));
}

Engine::Task<void> DataMigrationClient::MigrateDebugData(std::string bucketName, std::string objectName)
{
    Config();
    return Restore(std::move(bucketName), std::move(objectName));
}

} // namespace Tessel
