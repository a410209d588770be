#pragma once

#include "engine/UI/DrawList.h"

#include <cstddef>
#include <vector>

namespace Engine::detail
{

// Everything of a draw list that the painter reads, as bytes: two lists with the same
// signature paint the same picture, so the window need not paint the second one again.
// Pictures count by identity (a new texture object is a change; the painter keeps its copy of
// a texture by identity too).
std::vector<std::byte> FrameSignature(const std::vector<DrawItem>& items);

} // namespace Engine::detail
