#pragma once

#include <string>

namespace Tessel
{

// The score thresholds of one stage, found by the stage file's path.
struct StageDetailRow
{
    int PrimaryIndex = 0;
    std::string JsonPath;
    int BronzeScore = 0;
    int SilverScore = 0;
    int GoldScore = 0;
};

} // namespace Tessel
