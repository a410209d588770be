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
// ends without completing. A forced application update shows the version popup (its button
// reboots) and ends the phase with ForceUpdateRequired: nothing runs on without the master
// data of this version. Main thread only.
class TesselApplicationStarter final : public ZQ::SceneLoom::IApplicationStartBehavior
{
public:
    using Starter = ZQ::SceneLoom::ApplicationStarter<TesselApplicationStarter>;

    Engine::Routine DoLaunch(Engine::Observer<ZQ::SceneLoom::StartStatus> observer) override;
    Engine::Routine DoInitialize(Engine::Observer<ZQ::SceneLoom::StartStatus> observer) override;

    // The next Initialize() runs the initialise phase again; launch is not repeated.
    static void Reboot();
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
    static Engine::Task<void> SetUpStorageAndMigration(std::string displayUserId);

    Engine::Disposable _dbSave;
};

} // namespace Tessel
