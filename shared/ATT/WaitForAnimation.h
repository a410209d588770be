#pragma once

#include "shared/Animator/WaitForAnimation.h"

namespace ATT
{

// The consent library waits on animations as the shared utilities do.
using WaitForAnimation = Shared::Animator::WaitForAnimation;

} // namespace ATT
