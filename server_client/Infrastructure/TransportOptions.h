#pragma once

#include <cstddef>

namespace ZQ::Vantor::Infrastructure
{

// How the transport makes its one HTTP exchange.
struct TransportOptions
{
    // The largest answer body read; a larger one fails as unreadable. 0: no cap.
    std::size_t maxAnswerBytes = 0;
};

} // namespace ZQ::Vantor::Infrastructure
