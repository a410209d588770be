#pragma once

#include <string>

namespace Tessel
{

// One row of the special-link table: a chain of exactly Count pieces announces the special
// class named by Type (a SpecialBalloonLinkCountType name).
struct SpecialLinkRow
{
    int PrimaryIndex = 0;
    int Count = 0;
    std::string Type;
};

} // namespace Tessel
