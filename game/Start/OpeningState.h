#pragma once

#include <string>

namespace Tessel
{

// How far the player's opening has come (player_info.OpeningState, stored as its number in
// text). Only the content-download steps are named; the start-up moves the end back to the
// start when a data reset deleted the downloaded content.
enum class OpeningState
{
    None = 0,
    ABDownLoadStart = 4,
    ABDownLoadEnd = 5,
};

struct OpeningStates
{
    // The stored text as a state; text that is not a number reads as None.
    static OpeningState Read(const std::string& stored)
    {
        try
        {
            return static_cast<OpeningState>(std::stoi(stored));
        }
        catch (const std::exception&)
        {
            return OpeningState::None;
        }
    }
    static std::string Write(OpeningState state) { return std::to_string(static_cast<int>(state)); }
};

} // namespace Tessel
