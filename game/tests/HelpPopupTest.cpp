/*
 * Checks the help popup's text with an empty help table, where built-in entries stand in, and with
 * more rows than it shows.
 */
#include "game/Popups/HelpPopup.h"
#include "game/tests/support/OutGameFixture.h"

#include <gtest/gtest.h>

using namespace Tessel;

namespace
{
using HelpPopupTest = Testing::OutGameFixture;
} // namespace

TEST_F(HelpPopupTest, WithoutHelpInMasterDataTheBuiltInHelpShowsAndTheButtonCloses)
{
    Put(std::vector<HelpEntity>{});
    auto popup = HelpPopup::Show();
    ASSERT_TRUE(popup);
    const auto& builtIn = HelpPopup::BuiltInEntries();
    // A search backwards from position 0 can match only at the start, so a result of 0 means the
    // body begins with this text.
    EXPECT_EQ(popup->Body().rfind("■ " + builtIn.front().Title + "\n" + builtIn.front().Description, 0), 0u);
    EXPECT_EQ(TextOf("Body"), popup->Body());
    ASSERT_TRUE(Click("HelpCloseButton"));
    EXPECT_TRUE(popup->IsClosed());
    loop.RunFrames(2);
    EXPECT_FALSE(popups->HasPopup());
}

TEST_F(HelpPopupTest, TheHelpOfMasterDataShowsInTableOrderUpToTheLimit)
{
    std::vector<HelpEntity> rows;
    // Two rows beyond the limit make the cut visible, and the numbered titles make the order
    // visible.
    for (std::size_t i = 0; i < HelpPopup::MaxEntries + 2; ++i)
    {
        HelpEntity row;
        row.Title = "T" + std::to_string(i);
        row.Desc = "D" + std::to_string(i);
        rows.push_back(row);
    }
    Put(rows);
    auto popup = HelpPopup::Show();
    ASSERT_TRUE(popup);
    std::string expected;
    for (std::size_t i = 0; i < HelpPopup::MaxEntries; ++i)
    {
        // Each entry ends with a blank line, the last one included.
        expected += "■ T" + std::to_string(i) + "\nD" + std::to_string(i) + "\n\n";
    }
    EXPECT_EQ(popup->Body(), expected);
}
