/*
 * Lists the board's pieces as JSON with their pixel positions in a picture of the given size. The
 * positions come from the board view in screen pixels and are scaled by picture size over screen
 * size, separately for each axis.
 */
#include "game/Play/PlayBoardSnapshot.h"

#include "game/InGame/BoardSprites.h"
#include "game/InGame/BoardView.h"

#include "engine/Device/Screen.h"
#include "engine/Scenes/FindObjects.h"

#include <cmath>

namespace Tessel
{

std::optional<nlohmann::ordered_json> PlayBoardSnapshot::Take(int pictureWidth, int pictureHeight)
{
    auto board = Engine::FindFirstObjectByType<BoardView>();
    if (!board)
    {
        return std::nullopt;
    }
    const float scaleX = static_cast<float>(pictureWidth) / static_cast<float>(Engine::Screen::Width());
    const float scaleY = static_cast<float>(pictureHeight) / static_cast<float>(Engine::Screen::Height());
    auto cells = nlohmann::ordered_json::array();
    const auto& lines = board->Field().Lines();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            const auto piece = lines[line]->PieceAt(row);
            // Empty cells are left out, so a reader must go by "line" and "row" and not by the
            // position in the array.
            if (!piece)
            {
                continue;
            }
            const auto kind = piece->Type();
            const auto centre = board->CellScreenPosition({line, row});
            // Screen y counts from the bottom, picture y from the top, hence the subtraction. On a
            // 1080×1920 screen with a 540×960 picture, a centre at (300, 1500) becomes x = 150 and
            // y = (1920 - 1500) × 0.5 = 210.
            cells.push_back(
                {{"line", line},
                 {"row", row},
                 {"kind", EnumName(kind)},
                 {"sprite", BoardSprites::PiecePath(kind)},
                 {"x", static_cast<int>(std::floor(centre.x * scaleX))},
                 {"y", static_cast<int>(
                           std::floor((static_cast<float>(Engine::Screen::Height()) - centre.y) * scaleY))}});
        }
    }
    return nlohmann::ordered_json{{"width", pictureWidth}, {"height", pictureHeight}, {"cells", cells}};
}

} // namespace Tessel
