#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Courier
{

// An RGBA colour of 8-bit channels, alpha not premultiplied.
struct Rgba
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// Reads the fields of a generated asset's description, each checked against its bounds. Every
// refusal is a CourierException naming the asset and where in the description it is
// ("asset \"Sprite/Piece/piece_01\": layer 2: \"radius\" must be within 0 and 4096").
class DescriptionReader
{
public:
    explicit DescriptionReader(const std::string& asset);

    // A reader for a part of the description (a layer, a note): its refusals name the part too.
    DescriptionReader Within(const std::string& part) const;

    [[noreturn]] void Fail(const std::string& problem) const;

    // The object a description must be; refuses anything else.
    const nlohmann::json& Object(const nlohmann::json& node) const;
    // A required array of 1 to maxSize elements.
    const nlohmann::json& Array(const nlohmann::json& node, const char* key, std::size_t maxSize) const;

    double Number(const nlohmann::json& node, const char* key, double min, double max) const;
    double Number(const nlohmann::json& node, const char* key, double min, double max, double fallback) const;
    int Integer(const nlohmann::json& node, const char* key, int min, int max) const;
    int Integer(const nlohmann::json& node, const char* key, int min, int max, int fallback) const;
    std::string String(const nlohmann::json& node, const char* key, std::size_t maxLength) const;
    std::string String(const nlohmann::json& node, const char* key, std::size_t maxLength,
                       const std::string& fallback) const;
    // [x, y], each within min and max.
    std::array<double, 2> Pair(const nlohmann::json& node, const char* key, double min, double max) const;
    std::array<double, 2> Pair(const nlohmann::json& value, double min, double max,
                               const std::string& what) const;
    // A number within min and max, described as `what` when it is not.
    double Bounded(const nlohmann::json& value, double min, double max, const std::string& what) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] of 0 to 255; empty when the key is absent.
    std::optional<Rgba> Color(const nlohmann::json& node, const char* key) const;

private:
    std::string _where;
};

} // namespace Courier
