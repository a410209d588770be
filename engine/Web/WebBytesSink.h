#pragma once

#include "engine/Web/WebBodySink.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Engine
{

// A body sink that collects the body into memory as bytes, with room made once for the length
// the answer announces: for callers that want the body as a byte vector, without the copy out
// of the request's own text. Same thread as IWebBodySink.
class WebBytesSink : public IWebBodySink
{
public:
    void Reserve(std::size_t bytes) override { _bytes.reserve(bytes); }
    bool Write(std::span<const std::uint8_t> block) override
    {
        _bytes.insert(_bytes.end(), block.begin(), block.end());
        return true;
    }
    // The bytes collected so far, moved out.
    std::vector<std::uint8_t> Take() { return std::exchange(_bytes, {}); }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace Engine
