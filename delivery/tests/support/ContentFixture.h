#pragma once

#include "delivery/Log/LoggerInstance.h"
#include "delivery/tests/support/ContentServer.h"
#include "delivery/tests/support/TestContexts.h"

#include "engine/Files/Paths.h"
#include "engine/tests/support/LoopFixture.h"
#include "tools/devserver/tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A frame loop, a private folder that is the persistent-data and package folder of the test,
// the library's log going to the test sink, and sources built with the content builder:
//   Source("AssetBundle", "remote").Bundle("a", {"Json/one"}, {"c"})...; Build();
// Each asset is a small text "<path>" unless a file is given with File(path, bytes).
class ContentFixture : public LoopFixture
{
protected:
    ContentFixture();
    ~ContentFixture() override;

    struct SourceSpec
    {
        std::string alias;
        std::string kind;
        bool crypted = true;
        nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
        std::map<std::string, std::vector<std::uint8_t>> files;

        SourceSpec& Bundle(const std::string& name, const std::vector<std::string>& assets,
                           const std::vector<std::string>& dependencies = {},
                           const std::vector<std::string>& scenes = {});
        // An asset's file with its extension ("Video/clip.tvideo").
        SourceSpec& File(const std::string& fileName, std::vector<std::uint8_t> bytes);
    };

    SourceSpec& Source(const std::string& alias, const std::string& kind, bool crypted = true);
    // Writes the sources and builds them into Out(); returns the built folders by alias.
    void Build(const std::string& buildHash = "1");

    std::filesystem::path Out() const { return temp.path / "out"; }
    std::filesystem::path ServerRoot(const std::string& alias, const std::string& buildHash = "1") const
    {
        return Out() / "resources" / "prd" / buildHash / "android" / alias;
    }
    std::filesystem::path StoreRoot(const std::string& alias) const { return temp.path / "data" / alias; }
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file);

    TempFolder temp;
    std::deque<SourceSpec> sources;

private:
    std::filesystem::path _previousData;
    std::filesystem::path _previousPackage;
};
