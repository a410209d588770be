/*
 * Runs start-up in two passes, with the master-data synchronisation expected between them. Control
 * goes straight down each list, and an exception from one service keeps the later ones from
 * running.
 */
#include "services/GameServices.h"

#include "data/VersionService.h"
#include "services/Announce/AnnounceService.h"
#include "services/Fluffer/EquipFlufferService.h"
#include "services/GiftBox/GiftBoxService.h"
#include "services/Guest/GuestService.h"
#include "services/Heart/HeartService.h"
#include "services/Option/PlayerOptionService.h"
#include "services/Player/PlayerInfoService.h"
#include "services/Tutorial/TutorialService.h"

namespace Tessel
{

void GameServices::InitializeAccountServices()
{
    VersionService().Initialize();
    PlayerInfoService::Initialize();
}

void GameServices::InitializePlayerServices(std::int64_t now)
{
    PlayerOptionService::Initialize();
    HeartService::Init();
    // This takes its time from GameClock, not from now, and reads the record that Init has just
    // ensured.
    HeartService::InitializeHeart();
    EquipFlufferService::Initialize(now);
    GuestService::InitializeNormalGuest();
    GuestService::InitializeSpecialGuest();
    TutorialService::Initialize();
    AnnounceService::Initialize();
    GiftBoxService::Refresh(now);
}

} // namespace Tessel
