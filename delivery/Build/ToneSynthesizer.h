#pragma once

#include "delivery/Build/ToneDescription.h"

#include "engine/Audio/AudioClip.h"

#include <memory>
#include <string>

namespace Courier
{

// Renders a tone description into a mono clip: every note's wave under its envelope, summed,
// scaled by the tone's volume and cut to [-1, 1]; one pass of the tone's length repeated. The
// noise wave comes from a fixed seed, so the same description gives the same samples.
class ToneSynthesizer
{
public:
    static std::shared_ptr<Engine::AudioClip> Synthesize(const ToneDescription& tone, std::string name);
};

} // namespace Courier
