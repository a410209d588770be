#pragma once

#include "engine/Core/FrameLoop.h"
#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

// A fresh frame loop and a log sink for each test.
class LoopFixture : public ::testing::Test
{
protected:
    Engine::FrameLoop loop;
    Engine::ScopedTestLog log;
};
