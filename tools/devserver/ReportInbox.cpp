/*
 * Accepts problem reports over a token-protected call and keeps each as files in one folder.
 * Handle checks the token, then the size, then the content, and takes the mutex just for the
 * numbering and writing, so refused bodies do not hold up other threads there. The constructor
 * reads the folder once to learn how many reports it holds and which number comes next; from then
 * on both counters live in memory.
 */
#include "tools/devserver/ReportInbox.h"

#include "server_client/Domain/Base64.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Tessel::DevServer
{

namespace
{

constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Report texts are log lines and a comment: bounded, so a report stays readable.
constexpr std::size_t MaxTextBytes = 256 * 1024;

ReportInbox::Answer Refused(int status, std::string_view reason)
{
    return {status, nlohmann::json{{"error", reason}}.dump()};
}

// The scheme is matched exactly, with one space. Lengths are compared first because CRYPTO_memcmp
// reads the same number of bytes from both sides; its running time does not tell where they
// differ.
bool IsAuthorized(std::string_view authorization, const std::string& token)
{
    constexpr std::string_view Scheme = "Bearer ";
    if (!authorization.starts_with(Scheme))
    {
        return false;
    }
    const auto given = authorization.substr(Scheme.size());
    return given.size() == token.size() && CRYPTO_memcmp(given.data(), token.data(), token.size()) == 0;
}

// Writes under a temporary name and renames afterwards, so the final name does not appear while
// writing is under way. The inner block closes the stream before the rename. A leftover
// "report-000001.json.tmp" has the extension ".tmp" and is not counted at the next start.
void WriteFile(const std::filesystem::path& file, const void* data, std::size_t size)
{
    const auto written = std::filesystem::path(file).concat(".tmp");
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
        {
            throw std::runtime_error("cannot write " + written.string());
        }
    }
    std::filesystem::rename(written, file);
}

} // namespace

ReportInbox::ReportInbox(ReportInboxSettings settings) : _settings(std::move(settings))
{
    // An empty token would match the header "Bearer " with nothing after it.
    if (_settings.accessToken.empty())
    {
        throw std::invalid_argument("the problem-report inbox needs an access token (report.accessToken)");
    }
    std::filesystem::create_directories(_settings.folder);
    for (const auto& entry : std::filesystem::directory_iterator(_settings.folder))
    {
        const auto stem = entry.path().stem().string();
        // Just the JSON file counts as a report, so one with a screenshot is not counted twice.
        // The 7 below skips "report-": "report-000041" gives 41 and the next number 42. Gaps are
        // not refilled.
        if (entry.path().extension() == ".json" && stem.starts_with("report-"))
        {
            ++_kept;
            // Numbers go on after the highest kept, so no report is written over.
            _next = std::max(_next, std::strtoull(stem.c_str() + 7, nullptr, 10) + 1);
        }
    }
}

ReportInbox::Answer ReportInbox::Handle(std::string_view authorization, std::string_view body)
{
    if (!IsAuthorized(authorization, _settings.accessToken))
    {
        return Refused(401, "unauthorized");
    }
    if (body.size() > _settings.maxBodyBytes)
    {
        return Refused(413, "the report is too large");
    }
    auto report = nlohmann::json::parse(body, nullptr, false);
    // The order matters: contains and the lookups after it need an object, and get_ref needs a
    // string.
    if (!report.is_object() || !report.contains("text") || !report["text"].is_string() ||
        report["text"].get_ref<const std::string&>().size() > MaxTextBytes)
    {
        return Refused(400, "a report is a JSON object with a text");
    }
    std::vector<std::uint8_t> screenshot;
    if (report.contains("screenshot"))
    {
        if (!report["screenshot"].is_string())
        {
            return Refused(400, "the screenshot is Base64 text");
        }
        try
        {
            screenshot =
                ZQ::Vantor::Domain::Base64::Decode(report["screenshot"].get_ref<const std::string&>());
        }
        catch (const std::invalid_argument&)
        {
            return Refused(400, "the screenshot is not Base64");
        }
        // The size test protects std::equal, which reads eight bytes from the screenshot. It also
        // refuses an empty one, so an empty vector further down means none was sent.
        if (screenshot.size() < PngSignature.size() ||
            !std::equal(PngSignature.begin(), PngSignature.end(), screenshot.begin()))
        {
            return Refused(400, "the screenshot is not a PNG");
        }
        report.erase("screenshot");
    }

    // Held through the limit check, both writes and the counters, so two reports cannot take the
    // same number.
    std::lock_guard lock(_mutex);
    if (_kept >= _settings.maxReports)
    {
        return Refused(507, "the report folder is full");
    }
    // Six digits are a minimum: 42 becomes "report-000042", while 1000000 keeps its seven.
    const auto id = fmt::format("report-{:06}", _next);
    if (!screenshot.empty())
    {
        // The image goes first, so a JSON file that names one is written after it.
        WriteFile(_settings.folder / (id + ".png"), screenshot.data(), screenshot.size());
        report["screenshotFile"] = id + ".png";
    }
    const auto text = report.dump(1);
    WriteFile(_settings.folder / (id + ".json"), text.data(), text.size());
    // Reached after both writes. If one throws, the number stays unused and the next report takes
    // it, replacing an image left behind.
    ++_kept;
    ++_next;
    return {201, nlohmann::json{{"id", id}}.dump()};
}

} // namespace Tessel::DevServer
