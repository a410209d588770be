#pragma once

#include "delivery/Storage/AmazonS3Client.h"
#include "engine/Tasks/Task.h"
#include "services/Migration/DataMigrationClientConfig.h"
#include "services/Migration/DataMigrationException.h"
#include "services/Migration/DataMigrationRequest.h"
#include "services/Migration/ErrorMessage.h"

#include <functional>
#include <string>

namespace Tessel
{

// Moving the player's data between devices: the entry point of the game.
//
// Needs the game-server client (VantorClient) and the object-storage client (AwsClient) set
// up first, then Setup with the configuration, this device's user id (the one shown to the
// player) and onDataReset: called after this device's local data was replaced or is no
// longer this device's (the game reloads or resets its data there). Every operation fails
// with DataMigrationException, whose GetErrorInformation gives the texts to show.
//
// Issue (old device): PutMigrationData. Check and redeem (new device): ValidateMigrateData,
// then MigrateData. Redeeming downloads and checks the database first, then moves the account
// on the server, and only then puts the download in place of the database, so a failure on
// the way leaves the device's data and account as they were. Ids outside the server's id
// form are refused (25032) before any request.
//
// Main thread only; one operation at a time.
class DataMigrationClient
{
public:
    static void Setup(DataMigrationClientConfig config, std::string userId,
                      std::function<void()> onDataReset);

    // This device's stored migration (empty values when none was issued).
    static Engine::Task<DataMigrationInformation> FetchSelfMigrationDataInformation();
    // Asks the server whether this device's own migration was redeemed elsewhere. When it
    // was, logs "ValidateSelfMigrationCount: UsedMigrationData", resets the stored migration,
    // calls onDataReset (a failure there: 50001) and answers true. False when it was not, or
    // when none is stored.
    static Engine::Task<bool> ValidateSelfMigrationCount();
    // Issues (or reuses the stored) migration id, uploads the database under it and checks
    // the upload's size (30004 below the threshold); stores and answers the user id and id.
    static Engine::Task<DataMigrationInformation> PutMigrationData();
    // Completes at once for an empty id; else 40002 for a used migration, 40003 for one of
    // another platform.
    static Engine::Task<void> ValidateMigrateData(DataMigrationRequest request);
    static Engine::Task<Courier::ObjectMetadata> FetchMigrationMetadata(DataMigrationRequest request);
    // 40001 when the entered user id is this device's own. The redeem is kept with its request
    // id and inputs (PendingMigrationRedeem) from the moment it is sent until the server's
    // answer is definite, so a redeem whose answers were all lost is completed by the next
    // MigrateData or CompletePendingRedeem with the same request id: the server answers it
    // with its stored answer. A pending redeem of other inputs is completed first.
    static Engine::Task<void> MigrateData(DataMigrationRequest request);
    // Completes a pending redeem, if any, at the start; call it once signing in was tried.
    // signInRefused: this device's own login was refused (a redeem that was applied moved its
    // login), so the redeem is sent with the session it was made with. Answers true when one
    // completed (the data was replaced, onDataReset called); fails with the redeem's failure,
    // keeping it while its outcome is unknown.
    static Engine::Task<bool> CompletePendingRedeem(bool signInRefused);
    // For a start whose login was refused (25004): when this device had issued a migration,
    // that refusal is the server's answer that the migration was redeemed on another device.
    // Then it does what ValidateSelfMigrationCount does on a redeemed migration and answers
    // true; false when this device has issued none (the refusal stands).
    static bool ValidateSelfMigrationOnRefusedLogin();
    static ErrorMessage GetErrorInformation(const DataMigrationException& error);

    // Support uploads: the database under the contact-us location as "<objectName>.db", and
    // the restore of such an upload over the database.
    static Engine::Task<void> PutContactUsData(std::string objectName);
    static Engine::Task<void> MigrateContactUsData(std::string objectName);
    // Forgets this device's stored migration.
    static void ResetDataMigrationStore();
    // The same steps under any storage location, for the debug tools.
    static Engine::Task<void> PutDebugData(std::string bucketName, std::string objectName);
    static Engine::Task<void> MigrateDebugData(std::string bucketName, std::string objectName);
};

} // namespace Tessel
