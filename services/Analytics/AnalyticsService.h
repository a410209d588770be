#pragma once

#include "services/Analytics/IAnalyticsBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tessel
{

// The game's one way to analytics: the services send their events here and the installed back
// end delivers them; without one (the tessel commands) events are dropped. Every event carries
// the player's displayable id given at Start and the game clock's time.
//
// No event holds a secret: field names that read as a token, key, password, secret or receipt
// are refused (the field is left out and a warning names it), so a caller cannot leak one by
// mistake. Main thread only.
class AnalyticsService
{
public:
    static void SetBackend(std::shared_ptr<IAnalyticsBackend> backend);
    static bool HasBackend();

    // The start-up's analytics step, once signed in: remembers the id and sends "startup".
    static void Start(const std::string& displayUserId, const std::string& appVersion);

    static void StageStart(int stageId, int heartCount);
    static void StageClear(int stageId, int score, int star);
    static void StageFail(int stageId, int score);
    // A purchase: the product, its price and the currency paid with (never the receipt).
    static void Purchase(const std::string& productId, int price, const std::string& currency);
    static void GachaDraw(int gachaId, int detailId, int itemCount);

    // Sends an event of any name; fields whose names read as secrets are left out.
    static void Send(AnalyticsEvent event);

    static bool IsSecretFieldName(std::string_view name);
};

} // namespace Tessel
