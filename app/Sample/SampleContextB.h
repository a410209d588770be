#pragma once

#include <string>

namespace ZQ::SceneLoom::Sample
{

// The context of the sample's scene B: the name of the user it greets.
struct SampleContextB
{
    std::string Name;
};

} // namespace ZQ::SceneLoom::Sample
