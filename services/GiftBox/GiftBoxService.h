#pragma once

#include "data/PlayerTables.h"
#include "services/Reward/Reward.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tessel
{

// A gift that cannot be received now; the message says why, for the player.
class GiftBoxException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What "receive all" did: the rewards handed out, and the gifts left in the box with why.
struct GiftBoxReceiveAllResult
{
    struct Failure
    {
        int GiftId = 0;
        std::string Reason;
    };
    std::vector<Reward> Received;
    std::vector<Failure> Failed;
};

// The player's gift box (player_gift_box): gifts from compensations of master data, and the
// rewards that could not be handed out when they were earned (hearts full). A gift's id is its
// row's PrimaryIndex. Main thread only.
class GiftBoxService
{
public:
    // How long a gift is kept when its giver sets no end.
    static constexpr std::int64_t DefaultKeepSeconds = 30LL * 24 * 60 * 60;

    // Puts a gift for every compensation of master data running at now that the player has not
    // been given (player_compensation), kept until the compensation's end but at most
    // DefaultKeepSeconds; saves when it added one.
    static void Refresh(std::int64_t now);
    // Puts a gift in the box at now, kept until limitTime; saves.
    static void Add(const Reward& reward, std::string description, std::int64_t now, std::int64_t limitTime);

    // The gifts that can be received at now (not received, not expired), newest first.
    static std::vector<PlayerGiftBox> Gifts(std::int64_t now);
    static std::size_t Count(std::int64_t now);

    // Hands the gift's reward out and marks it received, in one transaction. A gift that is
    // gone, received or expired, or whose reward cannot be handed out now (hearts full or
    // unlimited), throws GiftBoxException; the last is recorded on the gift (is_receive_error,
    // its time and reason) and the gift stays.
    static Reward Receive(int giftId, std::int64_t now);
    // Receives every gift of Gifts(now), oldest first, going on past the ones that fail.
    static GiftBoxReceiveAllResult ReceiveAll(std::int64_t now);
};

} // namespace Tessel
