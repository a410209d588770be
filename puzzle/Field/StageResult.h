#pragma once

namespace Tessel
{

// How a stage run stands.
enum class StageResult
{
    Playing,
    Cleared,
    Failed,
};

} // namespace Tessel
