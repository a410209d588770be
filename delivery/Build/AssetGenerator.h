#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Courier
{

// Makes the pictures, sounds and videos the content builder generates instead of copying: an
// asset given as "<path>.picture.json" becomes a PNG texture (see PictureDescription), one
// given as "<path>.tone.json" a 16-bit WAV clip (ToneDescription), one given as
// "<path>.video.json" a video clip of PNG frames (VideoDescription).
class AssetGenerator
{
public:
    enum class Kind
    {
        Picture,
        Sound,
        Video,
    };

    struct Generated
    {
        Kind kind;
        // The asset type of the bundle entry ("Texture2D", "AudioClip", "VideoClip").
        std::string typeName;
        // The extension of the file it stands for (".png", ".wav", ".tvideo").
        std::string extension;
        std::vector<std::uint8_t> bytes;
    };

    static constexpr std::size_t MaxDescriptionBytes = 1024 * 1024;
    static constexpr std::string_view PictureSuffix = ".picture.json";
    static constexpr std::string_view ToneSuffix = ".tone.json";
    static constexpr std::string_view VideoSuffix = ".video.json";
    static constexpr std::array<std::string_view, 3> Suffixes{PictureSuffix, ToneSuffix, VideoSuffix};

    // What a file describes, from its name; empty for a file that is no description.
    static std::optional<Kind> KindOf(const std::filesystem::path& file);
    // The file's name without its description suffix.
    static std::string WithoutSuffix(const std::string& fileName);

    // Reads and generates the description file of the asset. Throws CourierException naming
    // the asset when the file cannot be read or its description is refused.
    static Generated Generate(const std::string& asset, const std::filesystem::path& file);
    static Generated Generate(const std::string& asset, Kind kind, std::string_view description);
};

} // namespace Courier
