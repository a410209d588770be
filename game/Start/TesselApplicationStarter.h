#pragma once

#include "app/ApplicationStarter.h"
#include "app/IApplicationStartBehavior.h"

#include "engine/Streams/Disposable.h"
#include "engine/Tasks/Routine.h"
#include "engine/Tasks/Task.h"

#include <string>

namespace Tessel
{

// The game's start behaviour. Launch wires the process-wide services: the locator entries, the
// game's resource provider over the delivery agent, the audio mixer, the popup layer, the local
// database. Initialise brings the player's data up to date and signs the player in: player
// records, master data, service terms, tracking consent, game-server sign-in and profile,
// purchases, object storage and data migration, then the inert analytics, advert, attribution
// and messaging services. Each phase reports one status (1.0) just before it completes; an
// exception of any step ends the phase with that error.
//
// Refused service terms reboot the initialise phase and reload the title scene; the phase then
// ends without completing. So does a login refused because this device's data was redeemed on
// another device, after the player was told (ResolveRefusedLogin). A forced application update
// shows the version popup (its button reboots) and ends the phase with ForceUpdateRequired:
// nothing runs on without the master data of this version. Main thread only.
class TesselApplicationStarter final : public ZQ::SceneLoom::IApplicationStartBehavior
{
public:
    static constexpr const char* MigratedElsewhereTitle = "データ引き継ぎ済み";
    static constexpr const char* MigratedElsewhereMessage =
        "この端末のデータは別の端末に引き継がれました。\nこの端末では新しいデータで始まります。";

    using Starter = ZQ::SceneLoom::ApplicationStarter<TesselApplicationStarter>;

    Engine::Routine DoLaunch(Engine::Observer<ZQ::SceneLoom::StartStatus> observer) override;
    Engine::Routine DoInitialize(Engine::Observer<ZQ::SceneLoom::StartStatus> observer) override;

    // The next Initialize() runs the initialise phase again; launch is not repeated.
    static void Reboot();
    // Reboot, then loads the title scene.
    static void RebootToTitle();
    // After a completed data migration: reconnects the database, reloads the player's records,
    // resets the version record, deletes the downloaded content and sets the provider up again,
    // moves the opening state back when the download must be repeated, and reboots.
    static void DataReset();
    // Ends what the phases wired, before the frame loop goes: the starter's phases, the
    // locator entries, the resource provider (its agent shut down), the mixer, the popup layer
    // and the database. For programs and tests that end their frame loop.
    static void Shutdown();

private:
    static void ConnectDB();
    void DBInit();
    static Engine::Task<void> SyncMasterData();
    static void SetInitializeData();
    static Engine::Routine ShowServiceTermsPopup();
    static Engine::Routine ShowAttPopup();
    // Answers the player's displayable user id.
    static Engine::Task<std::string> SignIn();
    static void SetUpStorageAndMigrationClients(std::string displayUserId);
    // Sets the clients up, completes a pending redeem and checks this device's issued migration.
    static Engine::Task<void> SetUpStorageAndMigration(std::string displayUserId);
    // A sign-in that failed. A refused login (5004) completes a pending redeem of this device,
    // or, when this device's issued migration was redeemed elsewhere, resets its migration
    // preferences, forgets the account and tells the player (MigratedElsewhereTitle), whose
    // OK reboots to the title; any other failure is rethrown.
    static Engine::Task<void> ResolveRefusedLogin(std::exception_ptr failure);

    Engine::Disposable _dbSave;
};

} // namespace Tessel
