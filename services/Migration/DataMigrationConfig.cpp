/*
 * Assembles the default migration settings from the persistent-data folder, the storage settings
 * and a fixed size threshold. Nothing is cached here, so a configuration already handed out keeps
 * the values it was built with.
 */
#include "services/Migration/DataMigrationConfig.h"

#include "delivery/Storage/StorageSettings.h"
#include "engine/Files/Paths.h"
#include "engine/Log/ProcessLogger.h"

namespace Tessel
{

std::filesystem::path DataMigrationConfig::MigrationFilePath()
{
    return Engine::Paths::PersistentDataPath() / "Master.db";
}

std::string DataMigrationConfig::MigrationBucketName()
{
    return Courier::StorageSettings::Bucket() + "/tessel/vantor/data_migration/" +
           Courier::StorageSettings::Environment();
}

std::string DataMigrationConfig::ContactUsBucketName()
{
    return Courier::StorageSettings::Bucket() + "/tessel/vantor/cs";
}

DataMigrationClientConfig DataMigrationConfig::DefaultClientConfig()
{
    // Filled by position: the order must follow the fields of DataMigrationClientConfig, since
    // swapping the two bucket strings would still compile.
    return {MigrationFilePath(), MigrationBucketName(), ContactUsBucketName(), DataSizeThresholdToValidate,
            std::make_shared<Engine::ProcessLogger>()};
}

} // namespace Tessel
