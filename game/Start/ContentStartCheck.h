#pragma once

#include "engine/Tasks/Task.h"

namespace Tessel
{

// Brings the downloaded content up to date for a scene the game started in, once per process:
// the title does it for a start from the splash or the title; a start straight in a later scene
// (the map) would otherwise build it without its pictures. Main thread only.
class ContentStartCheck
{
public:
    // Whether the content is known to be up to date in this process.
    static bool IsDone();
    // Called by the title once its download (or the finding that there is none) is over.
    static void MarkDone();
    // The content must be checked again (it was deleted, or the process's start-up ended).
    static void Reset();
    // Fetches the content difference and downloads it (without asking: the scene needs it);
    // fails with the download's error, which the scene then shows.
    static Engine::Task<void> Run();
};

} // namespace Tessel
