/*
 * Compares resource path constants with their full expected text, so a change to a shared root
 * shows up in the nested paths built on it.
 */
#include "shared/Config/GlobalConst.h"

#include <gtest/gtest.h>

using Data = Shared::Config::GlobalConst::ResourceData;

TEST(GlobalConstTest, NestedFoldersAreBuiltOnTheRootsOfTheirOwnTables)
{
    // Each value holds the whole path: Popup, for instance, joins Prefab/, UI/ and Popup/.
    const std::pair<std::string, std::string> cases[] = {
        {Data::Prefab::Effect::Root, "Prefab/Effect/"},
        {Data::Prefab::UI::Popup, "Prefab/UI/Popup/"},
        {Data::Prefab::InGame::BlockLine, "Prefab/InGame/BlockLine/"},
        {Data::Sprite::PieceGimmick, "Sprite/Piece/piece_g/piece_g"},
        {Data::Sprite::PieceSpecial, "Sprite/Piece/piece_s/piece_s"},
        {Data::Sprite::PremiumPass, "Sprite/Banner/PremiumPass/"},
        {Data::Sprite::UI::Map, "Sprite/UI/Outgame/Map/map"},
        {Data::Material::GrayScale, "Material/GrayScale/grayscale_mat"},
    };
    for (const auto& [value, expected] : cases)
    {
        EXPECT_EQ(value, expected);
    }
}
