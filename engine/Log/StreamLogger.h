#pragma once

#include "engine/Log/Log.h"

#include <ostream>

namespace Engine
{

// Writes each entry as one line "[Type] message" to a stream (programs use standard error).
class StreamLogger : public ILogger
{
public:
    explicit StreamLogger(std::ostream& out);
    void Write(LogType type, std::string_view message) override;

private:
    std::ostream& _out;
};

} // namespace Engine
