/*
 * Maps the board's types to sprite paths and fallback colours, and loads the sprites. The static
 * path methods return an empty string for a type that has no picture, and Get answers an empty
 * path with null, without a load or a warning. Loaded sprites are kept by path in _sprites, so
 * types that share a path share one texture.
 */
#include "game/InGame/BoardSprites.h"

#include "engine/Log/Log.h"

#include <fmt/format.h>

namespace Tessel
{

// A null provider is accepted; each path that is not empty then ends as a missing sprite.
BoardSprites::BoardSprites(std::shared_ptr<Provider> provider, std::string sceneName)
    : _provider(std::move(provider)), _sceneName(std::move(sceneName))
{
}

std::string BoardSprites::PiecePath(FieldPieceType type)
{
    const int value = static_cast<int>(type);
    // Types from Brimo up to, but not including, NormalMax are named by their enum value in two
    // digits, so a value of 3 there gives "Sprite/Piece/piece_03". Renumbering the enum therefore
    // changes which picture a piece gets. Types outside the range need a case below or they have
    // no path.
    if (value >= static_cast<int>(FieldPieceType::Brimo) && value < static_cast<int>(FieldPieceType::NormalMax))
    {
        return fmt::format("Sprite/Piece/piece_{:02}", value);
    }
    switch (type)
    {
    case FieldPieceType::Bomb:
        return "Sprite/Piece/special_bomb3x3";
    case FieldPieceType::Rainbow:
        return "Sprite/Piece/special_rainbow";
    case FieldPieceType::Cat:
        return "Sprite/Piece/piece_cat";
    case FieldPieceType::Yarrel:
        return "Sprite/Piece/piece_yarrel";
    case FieldPieceType::Corn1:
        return "Sprite/Piece/piece_corn1";
    case FieldPieceType::Corn2:
        return "Sprite/Piece/piece_corn2";
    case FieldPieceType::Corn3:
        return "Sprite/Piece/piece_corn3";
    case FieldPieceType::Dust:
        return "Sprite/Piece/piece_dust";
    case FieldPieceType::Boss2X2:
        return "Sprite/Piece/piece_boss";
    case FieldPieceType::Cage:
        return "Sprite/Piece/piece_cage";
    case FieldPieceType::Garage:
        return "Sprite/Piece/piece_garage";
    default:
        return {};
    }
}

std::string BoardSprites::SpecialPath(SpecialPieceType type)
{
    switch (type)
    {
    // Crosses have no picture of their own: Cross0 uses the one of Line0, and Cross45 the one of
    // Line45.
    case SpecialPieceType::Line0:
    case SpecialPieceType::Cross0:
        return "Sprite/Piece/special_line0";
    case SpecialPieceType::Line45:
    case SpecialPieceType::Cross45:
        return "Sprite/Piece/special_line45";
    case SpecialPieceType::Line90:
        return "Sprite/Piece/special_line90";
    case SpecialPieceType::Line135:
        return "Sprite/Piece/special_line135";
    case SpecialPieceType::Bomb3x3:
        return "Sprite/Piece/special_bomb3x3";
    case SpecialPieceType::Bomb5x5:
        return "Sprite/Piece/special_bomb5x5";
    case SpecialPieceType::Rainbow:
        return "Sprite/Piece/special_rainbow";
    case SpecialPieceType::RainbowBomb:
    case SpecialPieceType::RainbowRainbow:
        return "Sprite/Piece/special_rainbowbomb";
    default:
        return {};
    }
}

// Gives a colour for every type. Only the five types with a case of their own can be told apart by
// it; Bomb and Rainbow share a dark grey, and the rest share one brown.
Engine::Color BoardSprites::FallbackColor(FieldPieceType type)
{
    switch (type)
    {
    case FieldPieceType::Brimo:
        return Engine::Color::FromBytes(230, 70, 70);
    case FieldPieceType::Kelvo:
        return Engine::Color::FromBytes(70, 140, 230);
    case FieldPieceType::Tufin:
        return Engine::Color::FromBytes(90, 190, 90);
    case FieldPieceType::Sorra:
        return Engine::Color::FromBytes(240, 200, 60);
    case FieldPieceType::Mivel:
        return Engine::Color::FromBytes(170, 90, 200);
    case FieldPieceType::Bomb:
    case FieldPieceType::Rainbow:
        return Engine::Color::FromBytes(60, 60, 60);
    default:
        return Engine::Color::FromBytes(150, 120, 90);
    }
}

std::string BoardSprites::ConveyorPath(BeltConveyorDirectionType direction)
{
    switch (direction)
    {
    case BeltConveyorDirectionType::Up:
        return "Sprite/Gimmick/conveyor_up";
    case BeltConveyorDirectionType::Down:
        return "Sprite/Gimmick/conveyor_down";
    case BeltConveyorDirectionType::Left:
        return "Sprite/Gimmick/conveyor_left";
    case BeltConveyorDirectionType::Right:
        // This path comes from the class constant, unlike the other three directions, so a renamed
        // file has to be changed there.
        return Conveyor;
    default:
        return {};
    }
}

std::shared_ptr<Engine::Texture2D> BoardSprites::Get(const std::string& path)
{
    if (path.empty())
    {
        return nullptr;
    }
    // A stored null counts as found and is returned as it is.
    if (auto found = _sprites.find(path); found != _sprites.end())
    {
        return found->second;
    }
    auto sprite = _provider ? _provider->LoadOnScene<Engine::Texture2D>(path, _sceneName) : nullptr;
    if (!sprite)
    {
        Engine::Log::Warning(fmt::format("board sprite missing, drawn as a plain rectangle: {}", path));
    }
    // Stored even when null, so a missing sprite is tried and logged once per object and not at
    // each call. A sprite that becomes available later is therefore not picked up by this object.
    _sprites.emplace(path, sprite);
    return sprite;
}

} // namespace Tessel
