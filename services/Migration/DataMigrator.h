#pragma once

#include "delivery/Storage/AmazonS3Client.h"
#include "engine/Tasks/Task.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace Tessel
{

// The storage side of a data migration: uploads a snapshot of the database file as
// "<objectName>.db" under a storage location, reads that object's metadata, and downloads it
// over the database.
//
// The download is written beside the database ("Master.db.download"), opened with the
// database key and checked for integrity, and only then renamed over the database, so a
// failed, cut or damaged download leaves the database as it was. Every failure is a
// DataMigrationException with the storage codes: 30001 for a refusal of the storage service,
// 30002 for a cancellation, a time-out or any other failure. Main thread only.
class DataMigrator
{
public:
    // databaseKey gives the key of the database file (the local database's key by default).
    explicit DataMigrator(std::function<std::string()> databaseKey = {});

    void SetUp(std::filesystem::path migrationFilePath);

    // Yields one frame; snapshots the database into "<objectName>.db" beside it, uploads that
    // and deletes it, whether the upload succeeded or not.
    Engine::Task<void> PutMigrationData(std::string bucketName, std::string objectName);
    Engine::Task<Courier::ObjectMetadata> FetchMigrationMetadata(std::string bucketName,
                                                                 std::string objectName);
    // StageMigrationData, then CommitStagedData.
    Engine::Task<void> MigrateData(std::string bucketName, std::string objectName);

    // Yields one frame; downloads the object into the staging file and checks it; answers the
    // staging file. The database is not touched.
    Engine::Task<std::filesystem::path> StageMigrationData(std::string bucketName, std::string objectName);
    // Renames the checked staging file over the database (and drops the old file's journal).
    void CommitStagedData(const std::filesystem::path& staged);
    // Deletes a staging file that will not be committed.
    void DiscardStagedData(const std::filesystem::path& staged);

    static std::string FileNameWithExt(const std::string& objectName) { return objectName + ".db"; }
    // The storage code for a failure of a storage step.
    static std::exception_ptr ToMigrationException(std::exception_ptr failure);

private:
    std::filesystem::path StagingPath() const;

    std::function<std::string()> _databaseKey;
    std::filesystem::path _migrationFilePath;
};

} // namespace Tessel
