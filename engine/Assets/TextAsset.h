#pragma once

#include "engine/Assets/Asset.h"

#include <cstddef>
#include <span>
#include <string>

namespace Engine
{

// A file of the built-in resources, read whole: its text (the bytes as they are, UTF-8 for
// text files) and the same bytes as binary data. Named after the file without extension.
class TextAsset final : public Asset
{
public:
    TextAsset(std::string name, std::string content) : Asset(std::move(name)), _content(std::move(content)) {}

    const std::string& Text() const { return _content; }
    std::span<const std::byte> Bytes() const
    {
        return std::as_bytes(std::span(_content.data(), _content.size()));
    }

private:
    std::string _content;
};

} // namespace Engine
