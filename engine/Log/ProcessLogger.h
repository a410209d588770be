#pragma once

#include "engine/Log/Log.h"

namespace Engine
{

// A logger that writes to the process-wide log (Engine::Log), whichever logger is installed
// there at the time of each entry. Libraries that take a logger in their configuration get
// this one as "the engine's default logger". Same thread and order as Engine::Log.
class ProcessLogger : public ILogger
{
public:
    void Write(LogType type, std::string_view message) override;
    // Whether a process-wide logger is installed now.
    bool IsListening() const override;
};

} // namespace Engine
