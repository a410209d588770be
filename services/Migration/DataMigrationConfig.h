#pragma once

#include "services/Migration/DataMigrationClientConfig.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Tessel
{

// The game's data-migration defaults, read from the folders and the storage settings
// (storage.bucket, storage.environment) when asked.
class DataMigrationConfig
{
public:
    // The persistent-data folder joined with "Master.db".
    static std::filesystem::path MigrationFilePath();
    static constexpr std::int64_t DataSizeThresholdToValidate = 512000;
    // "<bucket>/tessel/vantor/data_migration/<environment>".
    static std::string MigrationBucketName();
    // "<bucket>/tessel/vantor/cs".
    static std::string ContactUsBucketName();
    // The values above, logging to the engine's log.
    static DataMigrationClientConfig DefaultClientConfig();
};

} // namespace Tessel
