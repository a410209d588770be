#pragma once

#include <string>

// A 9×9 stage of five piece kinds, every cell filled at random, with a goal no game reaches:
// the board the puzzle benchmarks play on.
inline std::string RandomStageText(int moves)
{
    std::string stage = R"({"Mission": {"Brimo": 100000000}, "Moves": )" + std::to_string(moves) + R"(,
        "CreatePieceType": ["Brimo", "Kelvo", "Tufin", "Sorra", "Mivel"], "CreateLine": [0, 1, 2, 3, 4, 5, 6, 7, 8],
        "Stage": [)";
    for (int line = 0; line < 9; ++line)
    {
        stage += line ? ", [" : "[";
        for (int row = 0; row < 9; ++row)
        {
            stage += row ? ", -2" : "-2";
        }
        stage += "]";
    }
    return stage + "]}";
}
