/*
 * Holds the wording as one literal and lays out the popup around it; the template takes the
 * wording when it is built, so showing the popup is just opening the template by its path.
 */
#include "game/Popups/TermsTextPopup.h"

#include "game/Popups/PopupFrame.h"
#include "game/Popups/PopupRows.h"

#include "engine/UI/UiFactory.h"

namespace Tessel
{

const std::string& TermsTextPopup::Text()
{
    // Built on the first call and kept from then on, so the returned reference stays valid.
    // Adjacent literals join with nothing between them, which is why each line carries its own
    // newline.
    static const std::string text =
        "■ 利用規約\n"
        "1. 本ゲームは個人で楽しむためにご利用ください。\n"
        "2. ゲーム内のアイテムやコインは本ゲームの中でのみ使えます。換金や譲渡はできません。\n"
        "3. 不正な改造や、他のプレイヤーの迷惑になる行為は禁止します。\n"
        "4. 内容は予告なく変更することがあります。変更後はゲーム内でお知らせします。\n\n"
        "■ プライバシーポリシー\n"
        "1. アカウントの識別子、プレイの記録と購入の記録をゲームの運営のために保存します。\n"
        "2. データ引き継ぎのデータは引き継ぎのためだけに保存します。\n"
        "3. 法令による場合を除き、本人の同意なく第三者に提供しません。";
    return text;
}

std::shared_ptr<TermsTextPopup> TermsTextPopup::Show()
{
    return Open<TermsTextPopup>(TemplatePath);
}

void TermsTextPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    using Engine::UiFactory;
    auto popup = root->AddComponent<TermsTextPopup>();
    auto panel = PopupFrame::Build(root, {960, 1500});
    PopupRows::AddTitle(panel, "利用規約とプライバシーポリシー");
    // The box is fixed and nothing here scrolls it, so longer wording must still fit 860 by 1100
    // at size 32.
    UiFactory::AddText(UiFactory::Create("TermsText", panel, {0.5f, 1}, {0, -180}, {860, 1100}), Text(), 32,
                       Engine::TextAnchor::UpperLeft);
    PopupRows::AddButton(panel, "TermsCloseButton", "閉じる", {0.5f, 0}, {0, 60}, {380, 120},
                         PopupFrame::AgreeColor, popup, &TermsTextPopup::PressClose);
}

} // namespace Tessel
