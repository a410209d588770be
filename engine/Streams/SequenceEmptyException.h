#pragma once

#include <stdexcept>

namespace Engine
{

// A stream completed without the value an operator needed (First, ToTask).
class SequenceEmptyException : public std::runtime_error
{
public:
    SequenceEmptyException() : std::runtime_error("Sequence contains no elements.") {}
};

} // namespace Engine
