#pragma once

#include "puzzle/Vocabulary/BeltConveyorDirectionType.h"
#include "puzzle/Vocabulary/FieldPieceType.h"
#include "puzzle/Vocabulary/SpecialPieceType.h"

#include "shared/Resource/Provider/IResourceProvider.h"

#include "engine/Assets/Texture2D.h"
#include "engine/Math/Color.h"

#include <map>
#include <memory>
#include <string>

namespace Tessel
{

// The board's pictures: the sprite path of every piece kind, special overlay and gimmick,
// loaded once through the resource provider bound to the scene. A sprite that cannot be
// loaded is logged once as a warning and answered empty; the board then draws a plain
// rectangle of the fallback colour in its place. Main thread only.
class BoardSprites
{
public:
    using Provider = Shared::Utility::Resource::Provider::IResourceProvider;

    static constexpr const char* Cell = "Sprite/Gimmick/cell";
    static constexpr const char* Ice = "Sprite/Gimmick/ice";
    static constexpr const char* Bubble = "Sprite/Gimmick/bubble";
    static constexpr const char* Gold = "Sprite/Gimmick/gold";
    static constexpr const char* WallHorizontal = "Sprite/Gimmick/wall_h";
    static constexpr const char* WallVertical = "Sprite/Gimmick/wall_v";
    static constexpr const char* Conveyor = "Sprite/Gimmick/conveyor";
    // Drawn at the top of every line where new pieces come in.
    static constexpr const char* Generator = "Sprite/Gimmick/generator";

    BoardSprites(std::shared_ptr<Provider> provider, std::string sceneName);

    // The sprite of a kind's piece; empty for kinds drawn as nothing (Blank, Cell, None).
    static std::string PiecePath(FieldPieceType type);
    // The overlay of a special announced or held by a piece; empty for None.
    static std::string SpecialPath(SpecialPieceType type);
    // The conveyor of a direction (Conveyor carries to the right); empty for None.
    static std::string ConveyorPath(BeltConveyorDirectionType direction);
    // The colour a kind is drawn in without its sprite.
    static Engine::Color FallbackColor(FieldPieceType type);

    // The loaded sprite, or empty (logged once) when the provider has none.
    std::shared_ptr<Engine::Texture2D> Get(const std::string& path);

private:
    std::shared_ptr<Provider> _provider;
    std::string _sceneName;
    std::map<std::string, std::shared_ptr<Engine::Texture2D>> _sprites;
};

} // namespace Tessel
