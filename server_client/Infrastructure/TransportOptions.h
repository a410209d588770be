#pragma once

#include <cstddef>

namespace ZQ::Vantor::Infrastructure
{

// How the transport makes its one HTTP exchange.
struct TransportOptions
{
    // The largest answer body read; a larger one fails as unreadable. 0: no cap.
    std::size_t maxAnswerBytes = 0;
    // Post on a new connection rather than a kept-alive one, so the HTTP layer never sends
    // the request a second time on its own when a kept-alive connection turns out dead.
    bool freshConnection = false;
};

} // namespace ZQ::Vantor::Infrastructure
