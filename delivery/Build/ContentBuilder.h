#pragma once

#include "delivery/Crypt/IBundleCryptable.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Courier
{

// Builds content from a source tree: one folder per source alias, each with a description
// "bundles.json":
//   {"kind": "builtin" | "packaged" | "remote", "crypted": true,
//    "bundles": [{"name": "stages", "assets": ["Json/stage_01"], "files": {"Json/stage_01": "../x.json"},
//                 "scenes": ["Title"], "dependencies": ["common"]}]}
// An asset is the file <alias folder>/<path>.<extension> (or the file "files" names for it,
// relative to the alias folder); its extension gives its type: .json .txt .bytes text, .png
// texture, .wav audio clip, .tvideo video clip, .prefab prefab (JSON). Pictures and sounds may
// be generated instead: an asset given by the file <path>.picture.json is drawn from shapes and
// letters into a PNG texture (the form is in PictureDescription.h), one given by
// <path>.tone.json is synthesised from notes into a 16-bit WAV clip (ToneDescription.h), one
// given by <path>.video.json drawn frame by frame into a video clip (VideoDescription.h). A
// built-in source is copied as files under package/Resources/<alias>, each description
// replaced by the <path>.png, <path>.wav or <path>.tvideo it generates. A packaged source goes to
// package/<alias>, a remote one to resources/<distribution>/<build hash>/<platform>/<alias>, both as bundles
// (ciphered when "crypted"; bundles holding a video clip never are), the manifest "Manifest"
// (always ciphered) and the catalog "ContentCatalog" ("_hash" the SHA-256 of the bundle file,
// "_size" its length). The same sources give byte-identical output.
class ContentBuilder
{
public:
    struct Options
    {
        std::filesystem::path source;
        std::filesystem::path output;
        std::string buildHash;
        std::string distribution = "prd";
        std::string platform = "android";
        std::string manifestName = "Manifest";
        std::string catalogName = "ContentCatalog";
    };

    struct BuiltSource
    {
        std::string alias;
        std::string kind;
        std::filesystem::path folder;
        std::size_t bundles = 0;
        std::size_t assets = 0;
        std::uint64_t bytes = 0;
        // Assets made from picture, tone and video descriptions (counted in assets too).
        std::size_t generatedPictures = 0;
        std::size_t generatedSounds = 0;
        std::size_t generatedVideos = 0;
    };

    ContentBuilder(Options options, std::shared_ptr<IBundleCryptable> crypt);

    // Builds every source folder, in name order. Throws CourierException naming the source and
    // the problem (a missing file, an unknown extension, a dependency that is not a bundle of
    // the source, a dependency cycle, a bundle name that would leave the folder, a picture,
    // tone or video description that is refused, naming the asset).
    std::vector<BuiltSource> Build(const std::function<void(const BuiltSource&)>& onBuilt = {}) const;

private:
    BuiltSource BuildSource(const std::filesystem::path& folder) const;

    Options _options;
    std::shared_ptr<IBundleCryptable> _crypt;
};

} // namespace Courier
