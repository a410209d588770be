#pragma once

#include <string>
#include <vector>

namespace Shared::Config
{

// The fixed resource folders of the game. A later entry is built from the earlier ones of
// its table ("Root" followed by the folder).
struct GlobalConst
{
    struct ResourceRoot
    {
        static inline const std::string AssetBundle = "AssetBundle";
        static inline const std::string BuiltIn = "BuiltIn";
        static inline const std::string Encrypt = "Encrypt";
        static inline const std::string WorkSpace = "WorkSpace";
    };

    struct ResourceData
    {
        static inline const std::string AssetBundlePath = "AssetBundle";
        static inline const std::string BuiltInPath = "BuiltIn";
        static inline const std::string EncryptPath = "Encrypt";
        static inline const std::string WorkSpace = "WorkSpace";

        static inline const std::string SePath = "Audio/SE/";
        static inline const std::string BgmPath = "Audio/BGM/";

        static inline const std::vector<std::string> WorkSpaceResources{};
        static inline const std::vector<std::string> BuiltInResources{"Prefab/Ingame/Map/Tutorial_Map_01"};
        static inline const std::vector<std::string> EncryptResources{"Prefab/Ingame/Enemy/em_001"};

        struct Animation
        {
            static inline const std::string Root = "Animation/";
            static inline const std::string Map = Root + "Map/";
            static inline const std::string Enemy = Root + "Enemy/";
        };

        struct Material
        {
            static inline const std::string Root = "Material/";
            static inline const std::string Map = Root + "Map/";
            static inline const std::string Piece = Root + "Piece/";
            static inline const std::string GrayScale = Root + "GrayScale/grayscale_mat";
        };

        struct Video
        {
            static inline const std::string Root = "Video/";
            static inline const std::string Tutorial = Root + "Tutorial/";
            static inline const std::string Opening = Root + "Opening/";
        };

        struct Prefab
        {
            static inline const std::string Root = "Prefab/";
            static inline const std::string Chara = Root + "Chara/";
            static inline const std::string Item = Root + "Item/";
            static inline const std::string OutGame = Root + "OutGame/";
            static inline const std::string Map = Root + "Map/";
            static inline const std::string MapBoss = Root + "MapBoss/";
            static inline const std::string MapCommon = Root + "MapCommon/";

            struct Effect
            {
                static inline const std::string Root = Prefab::Root + "Effect/";
            };

            struct InGame
            {
                static inline const std::string Root = Prefab::Root + "InGame/";
                static inline const std::string PieceBase = Root + "PieceBase/";
                static inline const std::string Wall = Root + "Wall/";
                static inline const std::string Tile = Root + "Tile/";
                static inline const std::string BlockLine = Root + "BlockLine/";
            };

            struct Piece
            {
                static inline const std::string Root = Prefab::Root + "Piece/";
                static inline const std::string Gimmick = Root + "Gimmick/";
                static inline const std::string Special = Root + "Special/";
                static inline const std::string Boss = Root + "Boss/";
            };

            struct UI
            {
                static inline const std::string Root = Prefab::Root + "UI/";
                static inline const std::string InGame = Root + "InGame/";
                static inline const std::string OutGame = Root + "OutGame/";
                static inline const std::string Common = Root + "Common/";
                static inline const std::string Popup = Root + "Popup/";
            };
        };

        struct Sprite
        {
            static inline const std::string Root = "Sprite/";
            static inline const std::string Map = Root + "Map/";
            static inline const std::string Piece = Root + "Piece/";
            static inline const std::string PieceGimmick = Piece + "piece_g/piece_g";
            static inline const std::string PieceSpecialRoot = Piece + "piece_s/";
            static inline const std::string PieceSpecial = PieceSpecialRoot + "piece_s";
            static inline const std::string Interior = Root + "Interior/";
            static inline const std::string Chara = Root + "Chara/";
            static inline const std::string CharaThumb = Root + "CharaThumb/";
            static inline const std::string InteriorThumb = Root + "InteriorThumb/";
            static inline const std::string SpecialGuestThumb = Root + "SpecialGuestThumb/";
            static inline const std::string Icon = Root + "Icon/";
            static inline const std::string Banner = Root + "Banner/";
            static inline const std::string GachaTop = Root + "GachaTop/";
            static inline const std::string SpecialLoginBonus = Root + "SpecialLoginBonus/";
            static inline const std::string Tutorial = Root + "Tutorial/";
            static inline const std::string Pack = Root + "UI/Outgame/Pack/pack";
            static inline const std::string PremiumPass = Banner + "PremiumPass/";
            static inline const std::string SpecialLimitedGuest = Root + "SpecialGuest/Special/";
            static inline const std::string SpecialAlwaysGuest = Root + "SpecialGuest/Normal/";

            struct UI
            {
                static inline const std::string Root = Sprite::Root + "UI/";
                static inline const std::string Common = Root + "Common/";
                static inline const std::string Outgame = Root + "Outgame/";
                static inline const std::string Map = Outgame + "Map/map";
            };
        };
    };
};

} // namespace Shared::Config
