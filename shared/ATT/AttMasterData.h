/*
 * Carries the wording that AttManager stores and AttPopupManager hands to each popup's Init.
 */
#pragma once

#include <string>

namespace ATT
{

// The texts of the consent popups; a fresh instance holds the library's defaults.
struct AttMasterData
{
    std::string popupPrePermissionTitleText = "【お願い】広告の最適化について";
    // Adjacent literals join into one string; the "\n\n" piece leaves a blank line between the two
    // paragraphs.
    std::string popupPrePermissionAnnounceText =
        "次に表示される画面で「トラッキングを許可」を選ぶと、\nあなたに合った広告が表示されるようになります。"
        "\n\n"
        "このアプリは広告収入によって運営されています。\nご協力をお願いいたします。";
    // The literal is split inside a word, so neither half may gain a space at the break.
    std::string popupPrePermissionSystemText = "「Tessel」がほかの会社のAppやWebサイトを横断してあなたのアク"
                                               "ティビティを追跡することを許可しますか？";
    std::string popupPrePermissionDisapprovalText = "Appにトラッキングしないように要求";
    std::string popupPrePermissionApprovalText = "トラッキングを許可";
    // Texts without an initialiser start empty.
    std::string popupPrePermissionAppText;
    std::string popupAcceptText = "OK";
    std::string popupAlertTitleText;
    std::string popupAlertAnnounceText;
    std::string popupAlertAppText;
    std::string popupAlertAcceptText;
    std::string popupAlertCloseText;
    std::string popupForDeniedTitleText;
    std::string popupForDeniedAnnounceText;
    std::string popupForDeniedAcceptText;
};

} // namespace ATT
