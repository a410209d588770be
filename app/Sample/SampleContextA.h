#pragma once

namespace ZQ::SceneLoom::Sample
{

// The context of the sample's scene A: it carries nothing.
struct SampleContextA
{
};

} // namespace ZQ::SceneLoom::Sample
