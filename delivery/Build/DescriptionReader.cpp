/*
 * Reads checked values out of a JSON description and reports problems with the place they
 * occurred. The reader holds just that place as text: it starts with the asset, Within extends it
 * for a nested part, and Fail puts it before the message of the exception. The typed getters find
 * a key, test type and range, and end in Fail on a bad value, so a caller gets a usable value or
 * an exception. Getters with a fallback defer to the strict ones when the key is present.
 */
#include "delivery/Build/DescriptionReader.h"

#include "delivery/CourierException.h"

#include <fmt/format.h>

#include <cmath>

namespace Courier
{

namespace
{
// Returns -1 for a character that is no hex digit, which Color uses to detect a bad text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

DescriptionReader::DescriptionReader(const std::string& asset) : _where(fmt::format("asset \"{}\"", asset)) {}

// Works on a copy, so the outer reader keeps its own place and can go on to the next part; nested
// calls join their parts with ": ".
DescriptionReader DescriptionReader::Within(const std::string& part) const
{
    DescriptionReader reader(*this);
    reader._where += ": " + part;
    return reader;
}

// Always throws. The checks in this class rely on it: the code after a failed test dereferences
// the iterator or converts the value without testing again.
void DescriptionReader::Fail(const std::string& problem) const
{
    throw CourierException(_where + ": " + problem);
}

// Worth calling before the getters: on a node that is not an object, find yields end(), and Number
// would report a missing key instead of the real problem.
const nlohmann::json& DescriptionReader::Object(const nlohmann::json& node) const
{
    if (!node.is_object())
    {
        Fail("the description is not a JSON object");
    }
    return node;
}

const nlohmann::json& DescriptionReader::Array(const nlohmann::json& node, const char* key,
                                               std::size_t maxSize) const
{
    auto found = node.find(key);
    if (found == node.end() || !found->is_array() || found->empty() || found->size() > maxSize)
    {
        Fail(fmt::format("\"{}\" must be a list of 1 to {} entries", key, maxSize));
    }
    return *found;
}

double DescriptionReader::Bounded(const nlohmann::json& value, double min, double max,
                                  const std::string& what) const
{
    // The type test comes first because get<double>() throws its own exception on a text. The
    // finite test is needed for NaN, which passes both comparisons. The limits themselves are
    // allowed.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
        value.get<double>() > max)
    {
        Fail(fmt::format("{} must be a number within {} and {}", what, min, max));
    }
    return value.get<double>();
}

double DescriptionReader::Number(const nlohmann::json& node, const char* key, double min, double max) const
{
    auto found = node.find(key);
    if (found == node.end())
    {
        Fail(fmt::format("\"{}\" is missing", key));
    }
    return Bounded(*found, min, max, fmt::format("\"{}\"", key));
}

// The fallback covers a missing key alone; a value that is present but wrong still fails. The
// fallback itself is not checked against the range.
double DescriptionReader::Number(const nlohmann::json& node, const char* key, double min, double max,
                                 double fallback) const
{
    return node.contains(key) ? Number(node, key, min, max) : fallback;
}

int DescriptionReader::Integer(const nlohmann::json& node, const char* key, int min, int max) const
{
    auto value = Number(node, key, min, max);
    // A whole number written as 3.0 is accepted and 3.5 is refused. The range was checked before,
    // so the cast below cannot overflow.
    if (value != std::floor(value))
    {
        Fail(fmt::format("\"{}\" must be a whole number", key));
    }
    return static_cast<int>(value);
}

int DescriptionReader::Integer(const nlohmann::json& node, const char* key, int min, int max,
                               int fallback) const
{
    return node.contains(key) ? Integer(node, key, min, max) : fallback;
}

std::string DescriptionReader::String(const nlohmann::json& node, const char* key,
                                      std::size_t maxLength) const
{
    auto found = node.find(key);
    if (found == node.end() || !found->is_string() || found->get_ref<const std::string&>().empty() ||
        found->get_ref<const std::string&>().size() > maxLength)
    {
        Fail(fmt::format("\"{}\" must be a text of 1 to {} characters", key, maxLength));
    }
    return found->get<std::string>();
}

std::string DescriptionReader::String(const nlohmann::json& node, const char* key, std::size_t maxLength,
                                      const std::string& fallback) const
{
    return node.contains(key) ? String(node, key, maxLength) : fallback;
}

std::array<double, 2> DescriptionReader::Pair(const nlohmann::json& value, double min, double max,
                                              const std::string& what) const
{
    if (!value.is_array() || value.size() != 2)
    {
        Fail(fmt::format("{} must be a pair [x, y]", what));
    }
    // Both coordinates share one range, and the braces evaluate x first, so x is the one reported
    // when both are bad.
    return {Bounded(value[0], min, max, what), Bounded(value[1], min, max, what)};
}

std::array<double, 2> DescriptionReader::Pair(const nlohmann::json& node, const char* key, double min,
                                              double max) const
{
    auto found = node.find(key);
    if (found == node.end())
    {
        Fail(fmt::format("\"{}\" is missing", key));
    }
    return Pair(*found, min, max, fmt::format("\"{}\"", key));
}

// A missing key gives an empty result, leaving the choice of a default to the caller, while a
// malformed colour fails.
std::optional<Rgba> DescriptionReader::Color(const nlohmann::json& node, const char* key) const
{
    auto found = node.find(key);
    if (found == node.end())
    {
        return std::nullopt;
    }
    // Alpha starts at 255, so a colour given with three channels is opaque.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    if (found->is_string())
    {
        const auto& text = found->get_ref<const std::string&>();
        bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        // Takes two digits per step, so i = 1, 3, 5, 7 fills channels 0 to 3: "#FF8000" gives 255,
        // 128, 0 and keeps alpha 255. The permitted lengths 7 and 9 leave an even number of
        // digits, so text[i + 1] stays inside the text.
        for (std::size_t i = 1; valid && i < text.size(); i += 2)
        {
            int high = HexDigit(text[i]);
            int low = HexDigit(text[i + 1]);
            valid = high >= 0 && low >= 0;
            channels[(i - 1) / 2] = static_cast<std::uint8_t>(high * 16 + low);
        }
        if (!valid)
        {
            Fail(fmt::format("\"{}\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"", key));
        }
    }
    else if (found->is_array() && (found->size() == 3 || found->size() == 4))
    {
        for (std::size_t i = 0; i < found->size(); ++i)
        {
            auto value = Bounded((*found)[i], 0, 255, fmt::format("a channel of \"{}\"", key));
            // Fractions are rounded, so 127.5 becomes 128; the bounds of 0 and 255 ensure that the
            // result fits a byte.
            channels[i] = static_cast<std::uint8_t>(std::lround(value));
        }
    }
    else
    {
        Fail(fmt::format("\"{}\" must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", key));
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Courier
