/*
 * Writes entries as text lines to a stream it does not own, which must outlive the logger.
 */
#include "engine/Log/StreamLogger.h"

namespace Engine
{

StreamLogger::StreamLogger(std::ostream& out) : _out(out) {}

void StreamLogger::Write(LogType type, std::string_view message)
{
    _out << '[' << LogTypeName(type) << "] " << message << '\n';
    // Flushed at once, so the line is not left in the buffer if the program crashes.
    _out.flush();
}

} // namespace Engine
