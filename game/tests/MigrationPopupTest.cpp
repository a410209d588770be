/*
 * Checks the migration popup's input limit and that a redeem with a field left empty ends in a
 * notice.
 */
#include "game/Popups/MigrationPopup.h"
#include "game/tests/support/OutGameFixture.h"

#include "engine/UI/EventSystem.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{
using MigrationPopupTest = Testing::OutGameFixture;
} // namespace

TEST_F(MigrationPopupTest, RedeemingWithAnEmptyFieldAsksForBothWithoutCallingTheServer)
{
    auto popup = MigrationPopup::Show();
    ASSERT_TRUE(popup);
    // The fields take what is typed once clicked, up to their limits.
    ASSERT_TRUE(Click("MigrationIdInput"));
    // Types five digits more than the limit; the surplus is dropped and the digits before it stay.
    Engine::EventSystem::TextInput(std::string(MigrationPopup::UserIdLimit + 5, '7'));
    EXPECT_EQ(popup->UserIdInput()->Text(), std::string(MigrationPopup::UserIdLimit, '7'));

    // The ID is filled and the password is not, so one empty field is enough to refuse.
    ASSERT_TRUE(Click("MigrationRedeemButton"));
    EXPECT_FALSE(popup->IsBusy());
    auto notice = OpenMessage();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->PopupKind(), MessagePopup::Kind::Notice);
    EXPECT_EQ(notice->Message(), "ユーザーIDとパスワードを入力してください。");
    notice->Press();
    loop.RunFrames(2);

    ASSERT_TRUE(Click("MigrationCloseButton"));
    EXPECT_TRUE(popup->IsClosed());
}
