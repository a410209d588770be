#pragma once

namespace Tessel
{

// The gift box's advertisement reward from a press ("GiftBoxAdButton", or the debug menu's
// "DebugAdRewardButton"): when rewards are left today it shows the advertisement
// (AdCountdownPopup); a watched one hands out the reward (GiftBoxAdRewardService) and a notice
// names it with the rewards left; a skipped one gives nothing. With none left a notice says so.
// Main thread only.
class GiftBoxAdFlow
{
public:
    static void Start();
};

} // namespace Tessel
