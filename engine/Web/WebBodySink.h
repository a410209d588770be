#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine
{

// Where a request writes the body of a successful answer (status below 300) as it arrives,
// instead of holding it in memory. Called on the main thread, from the frame's Update phase,
// once per received block in order. Returning false ends the request as a data-processing
// error "Failed to write the received data".
class IWebBodySink
{
public:
    virtual ~IWebBodySink() = default;
    // Called once before the first block when the answer announces its length (capped by the
    // request's size limit), so that a sink collecting the body can make room for it at once.
    virtual void Reserve(std::size_t /*bytes*/) {}
    virtual bool Write(std::span<const std::uint8_t> block) = 0;
};

} // namespace Engine
