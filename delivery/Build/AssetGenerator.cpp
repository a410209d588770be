/*
 * Turns a picture, tone or video description into the encoded bytes of an asset. The file overload
 * of Generate picks the kind from the file name, loads the text within the size limit and passes
 * it to the text overload, which parses the JSON and hands it to the reader and painter or
 * synthesizer of that kind. A DescriptionReader made for the asset travels along, so a refusal at
 * any of these steps names the asset. No state is kept between calls.
 */
#include "delivery/Build/AssetGenerator.h"

#include "delivery/Build/DescriptionReader.h"
#include "delivery/Build/PictureDescription.h"
#include "delivery/Build/PicturePainter.h"
#include "delivery/Build/ToneDescription.h"
#include "delivery/Build/ToneSynthesizer.h"
#include "delivery/Build/VideoDescription.h"

#include "engine/Video/VideoClip.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace Courier
{

namespace
{
// The strict comparison refuses a text that is nothing but the suffix, so a file called just
// ".tone.json" is no description; it also keeps the subtraction from wrapping below zero.
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

template <typename Bytes> std::vector<std::uint8_t> Unsigned(const Bytes& bytes)
{
    std::vector<std::uint8_t> out(bytes.size());
    std::transform(bytes.begin(), bytes.end(), out.begin(),
                   [](auto b) { return static_cast<std::uint8_t>(b); });
    return out;
}
} // namespace

std::optional<AssetGenerator::Kind> AssetGenerator::KindOf(const std::filesystem::path& file)
{
    auto name = file.filename().string();
    if (EndsWith(name, PictureSuffix))
    {
        return Kind::Picture;
    }
    if (EndsWith(name, ToneSuffix))
    {
        return Kind::Sound;
    }
    if (EndsWith(name, VideoSuffix))
    {
        return Kind::Video;
    }
    return std::nullopt;
}

std::string AssetGenerator::WithoutSuffix(const std::string& fileName)
{
    for (auto suffix : Suffixes)
    {
        if (EndsWith(fileName, suffix))
        {
            return fileName.substr(0, fileName.size() - suffix.size());
        }
    }
    return fileName;
}

AssetGenerator::Generated AssetGenerator::Generate(const std::string& asset,
                                                   const std::filesystem::path& file)
{
    auto kind = KindOf(file);
    DescriptionReader reader(asset);
    // Fail throws, so the dereference of kind further down is reached with a value.
    if (!kind)
    {
        reader.Fail(fmt::format("\"{}\" is not a picture, tone or video description", file.string()));
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error || size > MaxDescriptionBytes)
    {
        reader.Fail(fmt::format("\"{}\" cannot be read or is larger than {} bytes", file.string(),
                                MaxDescriptionBytes));
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        reader.Fail(fmt::format("cannot read \"{}\"", file.string()));
    }
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return Generate(asset, *kind, text);
}

AssetGenerator::Generated AssetGenerator::Generate(const std::string& asset, Kind kind,
                                                   std::string_view description)
{
    DescriptionReader reader(asset);
    // Checked here as well, because this overload can be called directly with a text that never
    // passed the file check.
    if (description.size() > MaxDescriptionBytes)
    {
        reader.Fail(fmt::format("the description is larger than {} bytes", MaxDescriptionBytes));
    }
    // With exceptions turned off, a syntax error gives a discarded value, which is then reported
    // under the asset's name.
    auto json = nlohmann::json::parse(description.begin(), description.end(), nullptr, false);
    if (json.is_discarded())
    {
        reader.Fail("the description is not valid JSON");
    }
    // "Json/stage_01" gives "stage_01"; without a slash, npos + 1 wraps to 0 and the whole asset
    // is the name.
    auto name = asset.substr(asset.find_last_of('/') + 1);
    if (kind == Kind::Picture)
    {
        auto picture = PicturePainter::Paint(PictureDescription::Read(json, reader), name);
        return {kind, "Texture2D", ".png", Unsigned(picture->EncodePng())};
    }
    if (kind == Kind::Sound)
    {
        auto clip = ToneSynthesizer::Synthesize(ToneDescription::Read(json, reader), name);
        return {kind, "AudioClip", ".wav", Unsigned(clip->EncodeWav())};
    }
    auto video = VideoDescription::Read(json, reader);
    std::vector<std::shared_ptr<Engine::Texture2D>> frames;
    for (const auto& frame : video.frames)
    {
        frames.push_back(PicturePainter::Paint(frame, name));
    }
    return {kind, "VideoClip", ".tvideo",
            Unsigned(Engine::VideoClip(name, video.frameRate, std::move(frames)).Encode())};
}

} // namespace Courier
