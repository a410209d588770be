#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace Tessel
{

// What the stage screen's board holds, for a screenshot of the given size: every cell with a
// piece, its kind (name and number), and where its centre falls in the picture (pixels from
// the top left). Empty when no board is on screen.
struct PlayBoardSnapshot
{
    static std::optional<nlohmann::ordered_json> Take(int pictureWidth, int pictureHeight);
};

} // namespace Tessel
