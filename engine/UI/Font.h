#pragma once

#include "engine/Assets/Asset.h"

#include <filesystem>
#include <memory>

namespace Engine
{

// A font: the TrueType or OpenType file the window backend draws texts with. The default font
// is IPA Gothic (the Debian package fonts-ipafont-gothic), which has the Japanese glyphs the
// game's texts need.
class Font final : public Asset
{
public:
    static constexpr const char* DefaultFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

    Font(std::string name, std::filesystem::path file) : Asset(std::move(name)), _file(std::move(file)) {}

    static std::shared_ptr<Font> Default();
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
};

} // namespace Engine
