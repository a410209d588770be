#pragma once

#include "engine/Log/Log.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Tessel
{

// Where the data migration works: the database file it uploads and replaces, the storage
// locations ("<bucket>/<key prefix>") of migrations and of support uploads, the smallest
// upload accepted as a real database, and the logger of its lines.
struct DataMigrationClientConfig
{
    std::filesystem::path MigrationFilePath;
    std::string MigrationBucketName;
    std::string ContactUsBucketName;
    std::int64_t DataSizeThresholdToValidate = 0;
    std::shared_ptr<Engine::ILogger> Logger;
};

} // namespace Tessel
