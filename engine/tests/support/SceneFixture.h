#pragma once

#include "LoopFixture.h"

#include <string>
#include <vector>

struct TraceStore
{
    std::vector<std::string> trace;
};

// A loop fixture with a trace that outlives the loop: tearing the loop down destroys every
// scene object, and their OnDestroy handlers still write to the trace.
class SceneFixture : public TraceStore, public LoopFixture
{
};
