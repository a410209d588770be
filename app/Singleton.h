#pragma once

#include "shared/Utility/Singleton.h"

namespace ZQ::SceneLoom
{

// The framework's singleton base: the shared utilities' one, under the framework's name.
template <typename T> using Singleton = Shared::Utility::Singleton<T>;

} // namespace ZQ::SceneLoom
