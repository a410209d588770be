#pragma once

#include <stdexcept>
#include <string>

namespace Tessel
{

// A failure of the puzzle library: a stage or context file that cannot be read.
class PuzzleException : public std::runtime_error
{
public:
    explicit PuzzleException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Tessel
