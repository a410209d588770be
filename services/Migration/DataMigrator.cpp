/*
 * Carries the database file to object storage and back, with a temporary file beside the database
 * in each direction. An upload goes from snapshot to temporary file to storage; a download goes
 * through staging and verification before a rename puts it in place. SetUp has to come first,
 * because every local path is derived from the path it stores. The staging name is fixed, so two
 * downloads at a time would write to the same file.
 */
#include "services/Migration/DataMigrator.h"

#include "data/EncryptKeyProvider.h"
#include "delivery/Storage/AmazonServiceException.h"
#include "delivery/Storage/AwsClient.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Waits.h"
#include "services/Migration/DataMigrationException.h"
#include "services/Migration/detail/MapFailure.h"
#include "services/Migration/DatabaseFile.h"

#include <fstream>

namespace Tessel
{

namespace
{
using ErrorType = DataMigrationException::ErrorType;

} // namespace

// An empty function selects the default provider. Either way the key is asked for at each snapshot
// or check, not at construction.
DataMigrator::DataMigrator(std::function<std::string()> databaseKey)
    : _databaseKey(databaseKey ? std::move(databaseKey)
                               : [] { return EncryptKeyProvider().ProvideEncryptKey(); })
{
}

void DataMigrator::SetUp(std::filesystem::path migrationFilePath)
{
    _migrationFilePath = std::move(migrationFilePath);
}

// Rethrows the stored exception to find its type, so failure must not be null. The specific
// handlers stand before std::exception, which would otherwise take them and lose their codes. A
// failure that is already a DataMigrationException passes through unchanged, so mapping twice
// keeps the first code.
std::exception_ptr DataMigrator::ToMigrationException(std::exception_ptr failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const DataMigrationException&)
    {
        return failure;
    }
    catch (const Courier::AmazonServiceException& error)
    {
        return std::make_exception_ptr(DataMigrationException(ErrorType::S3Exception, error.what()));
    }
    catch (const Engine::OperationCanceledException& error)
    {
        return std::make_exception_ptr(DataMigrationException(ErrorType::S3TimeOut, error.what()));
    }
    catch (const std::exception& error)
    {
        return std::make_exception_ptr(DataMigrationException(ErrorType::S3Error, error.what()));
    }
    catch (...)
    {
        return std::make_exception_ptr(DataMigrationException(ErrorType::S3Error, "unknown storage failure"));
    }
}

std::filesystem::path DataMigrator::StagingPath() const
{
    auto staging = _migrationFilePath;
    // Appends to the file name without a separator, giving "Master.db.download" for "Master.db";
    // operator/= would name an entry inside a folder instead. Staying in the same folder lets the
    // commit be a plain rename.
    staging += ".download";
    return staging;
}

Engine::Task<void> DataMigrator::PutMigrationData(std::string bucketName, std::string objectName)
{
    Engine::NextFrame frame;
    co_await frame;
    const auto upload = _migrationFilePath.parent_path() / FileNameWithExt(objectName);
    // Holds the failure until the temporary file has been deleted, so both outcomes share one
    // cleanup. The file has to stay in place until the awaited upload has ended.
    std::exception_ptr failure;
    try
    {
        // A snapshot failure is a std::runtime_error, so the handler below turns it into S3Error,
        // the same as an unrecognised storage failure.
        DatabaseFile::Snapshot(_migrationFilePath, upload, _databaseKey());
        auto put =
            Courier::AwsClient::PutObjectAsync(bucketName, upload.string(), FileNameWithExt(objectName));
        co_await std::move(put);
    }
    catch (...)
    {
        failure = ToMigrationException(std::current_exception());
    }
    std::error_code ignored;
    // The error_code overload does not throw for a failed deletion, which would otherwise hide the
    // upload's own result.
    std::filesystem::remove(upload, ignored);
    if (failure)
    {
        std::rethrow_exception(failure);
    }
}

Engine::Task<Courier::ObjectMetadata> DataMigrator::FetchMigrationMetadata(std::string bucketName,
                                                                           std::string objectName)
{
    auto metadata = Tessel::detail::MapFailure(
        Courier::AwsClient::GetObjectMetadataAsync(bucketName, FileNameWithExt(objectName)),
        &DataMigrator::ToMigrationException);
    co_return co_await std::move(metadata);
}

Engine::Task<std::filesystem::path> DataMigrator::StageMigrationData(std::string bucketName,
                                                                     std::string objectName)
{
    Engine::NextFrame frame;
    co_await frame;
    auto get = Tessel::detail::MapFailure(
        Courier::AwsClient::GetObjectAsync(bucketName, FileNameWithExt(objectName)),
        &DataMigrator::ToMigrationException);
    // The whole object is held in memory here before any of it is written to disk.
    const auto bytes = co_await std::move(get);
    const auto staged = StagingPath();
    try
    {
        {
            std::ofstream file(staged, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            // Closing flushes the buffered bytes, so a full disk shows in the stream state tested
            // next; the destructor would drop that error. It also completes the file before Verify
            // opens it.
            file.close();
            if (!file)
            {
                throw std::runtime_error("cannot write " + staged.string());
            }
        }
        DatabaseFile::Verify(staged, _databaseKey());
    }
    catch (const std::exception& error)
    {
        // Write errors, a failing key function and a refused database all end here, so a path is
        // returned only for a file that passed the check.
        DiscardStagedData(staged);
        throw DataMigrationException(ErrorType::S3Error,
                                     std::string("downloaded data refused: ") + error.what());
    }
    co_return staged;
}

void DataMigrator::CommitStagedData(const std::filesystem::path& staged)
{
    // A journal left beside the old file belongs to it: kept, it would be rolled into the new one.
    std::error_code ignored;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
    {
        auto companion = _migrationFilePath;
        companion += suffix;
        std::filesystem::remove(companion, ignored);
    }
    // Replaces the existing database. A failure leaves as a std::filesystem::filesystem_error, so
    // whoever calls CommitStagedData directly must map it and discard the staged file, as
    // MigrateData does.
    std::filesystem::rename(staged, _migrationFilePath);
}

void DataMigrator::DiscardStagedData(const std::filesystem::path& staged)
{
    std::error_code ignored;
    std::filesystem::remove(staged, ignored);
}

Engine::Task<void> DataMigrator::MigrateData(std::string bucketName, std::string objectName)
{
    auto stage = StageMigrationData(bucketName, objectName);
    // Awaited outside the try block because staging failures already carry their code and have
    // removed their own file.
    const auto staged = co_await std::move(stage);
    try
    {
        CommitStagedData(staged);
    }
    catch (const std::exception& error)
    {
        DiscardStagedData(staged);
        throw DataMigrationException(ErrorType::S3Error, error.what());
    }
}

} // namespace Tessel
