/*
 * Maps the type names of a bundle index to C++ types and to the functions that build objects from
 * raw bytes. One static table drives it: TypeOf and Read both look a name up through Find, and
 * Matches goes through TypeOf for an exact comparison. An unknown name is an empty result in
 * TypeOf but an exception in Read. A new kind needs a row in the table, and also a look at
 * Matches, which names the kinds that do not count as Asset.
 */
#include "engine/Bundles/AssetBundleObjectKinds.h"

#include "engine/Assets/PrefabDescription.h"
#include "engine/Assets/TextAsset.h"
#include "engine/Assets/Texture2D.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Bundles/AssetBundleManifest.h"
#include "engine/Video/VideoClip.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <stdexcept>

namespace Engine
{

namespace
{
using Reader = std::function<std::shared_ptr<Object>(std::string name, std::span<const std::uint8_t> bytes)>;

struct Kind
{
    std::string_view name;
    TypeId type;
    Reader read;
};

std::span<const std::byte> AsBytes(std::span<const std::uint8_t> bytes)
{
    return std::as_bytes(bytes);
}

// Parses with exceptions turned off, so bad input comes back as a discarded value and the error
// thrown can name the object.
nlohmann::json ParseJson(const std::string& name, std::span<const std::uint8_t> bytes)
{
    auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded())
    {
        throw std::runtime_error(fmt::format("bundle object \"{}\" is not valid JSON", name));
    }
    return json;
}

const std::array<Kind, 6>& Kinds()
{
    // Built on the first call and kept for the program's life, which lets Find hand out pointers
    // into it. The array size is part of the type, so it changes with the number of rows. The
    // manifest row uses the name for error text alone, since the manifest names itself.
    static const std::array<Kind, 6> kinds{{
        {"TextAsset", TypeId::Of<TextAsset>(),
         [](std::string name, std::span<const std::uint8_t> bytes)
         {
             // The length is passed along with the pointer, so zero bytes inside the text are kept
             // and no terminator is needed.
             return std::make_shared<TextAsset>(
                 std::move(name), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
         }},
        {"Texture2D", TypeId::Of<Texture2D>(),
         [](std::string name, std::span<const std::uint8_t> bytes)
         { return Texture2D::FromPng(std::move(name), AsBytes(bytes)); }},
        {"AudioClip", TypeId::Of<AudioClip>(),
         [](std::string name, std::span<const std::uint8_t> bytes)
         { return AudioClip::FromWav(std::move(name), AsBytes(bytes)); }},
        {"VideoClip", TypeId::Of<VideoClip>(),
         [](std::string name, std::span<const std::uint8_t> bytes)
         { return VideoClip::FromBytes(std::move(name), AsBytes(bytes)); }},
        {"Prefab", TypeId::Of<Prefab>(),
         [](std::string name, std::span<const std::uint8_t> bytes)
         {
             // Parsed in its own statement because the next one moves name away, and the order in
             // which arguments are evaluated is not fixed.
             auto json = ParseJson(name, bytes);
             return PrefabDescription::Parse(std::move(name), json);
         }},
        {"AssetBundleManifest", TypeId::Of<AssetBundleManifest>(),
         [](std::string name, std::span<const std::uint8_t> bytes)
         { return AssetBundleManifest::FromJson(ParseJson(name, bytes)); }},
    }};
    return kinds;
}

const Kind* Find(std::string_view typeName)
{
    for (const auto& kind : Kinds())
    {
        if (kind.name == typeName)
        {
            return &kind;
        }
    }
    return nullptr;
}
} // namespace

std::optional<TypeId> AssetBundleObjectKinds::TypeOf(std::string_view typeName)
{
    const auto* kind = Find(typeName);
    return kind ? std::optional<TypeId>(kind->type) : std::nullopt;
}

std::shared_ptr<Object> AssetBundleObjectKinds::Read(std::string_view typeName, std::string name,
                                                     std::span<const std::uint8_t> bytes)
{
    const auto* kind = Find(typeName);
    if (!kind)
    {
        throw std::runtime_error(
            fmt::format("bundle object \"{}\" has the unknown type \"{}\"", name, typeName));
    }
    return kind->read(std::move(name), bytes);
}

bool AssetBundleObjectKinds::Matches(std::string_view typeName, TypeId asked)
{
    if (asked == TypeId::Of<Object>())
    {
        return true;
    }
    if (asked == TypeId::Of<Asset>())
    {
        // Decided by exclusion: these two kinds are objects but do not answer a request for Asset.
        return typeName != "Prefab" && typeName != "AssetBundleManifest";
    }
    auto type = TypeOf(typeName);
    // Compares for equality without regard to inheritance, so base classes other than the two
    // handled above do not match.
    return type && *type == asked;
}

} // namespace Engine
