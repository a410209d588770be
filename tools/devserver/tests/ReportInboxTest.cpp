/*
 * Exercises ReportInbox against real folders: each test builds an inbox on a TempFolder, sends it
 * an authorization header and a body through Handle, then compares the returned status with what
 * lies on disk. The cases cover a kept report with its screenshot, refusals that must leave no
 * file behind, numbering that continues from files already present, and a long run of random
 * bodies. Report supplies a well-formed body that a case can alter by one member.
 */
#include "tools/devserver/ReportInbox.h"

#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>

using namespace Tessel::DevServer;

namespace
{
const std::string Token = "inbox-token-1";
// Built from Token, so it has to stay below it: globals of one file are initialised in the order
// of their definitions.
const std::string Bearer = "Bearer " + Token;
// "\x89PNG\r\n\x1a\n" and one more byte, in Base64.
const std::string PngBase64 = "iVBORw0KGgoA";

// Members of extra replace those of the same name at the top level or are added to them, so
// Report({{"id", "x"}}) keeps the three default members and gains an id.
std::string Report(nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json report{{"channel", "#qa"}, {"text", "the board froze"}, {"report", {{"userId", "7"}}}};
    report.update(extra);
    return report.dump();
}

std::size_t FileCount(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(ReportInboxTest, KeepsAReportAndItsScreenshotUnderNamesOfItsOwn)
{
    TempFolder folder;
    ReportInbox inbox({folder.path / "reports", Token});
    // The sender's id is a relative path on purpose. The answer must carry the inbox's own number
    // instead.
    const auto answer = inbox.Handle(Bearer, Report({{"screenshot", PngBase64}, {"id", "../../escape"}}));
    ASSERT_EQ(answer.status, 201) << answer.body;
    EXPECT_EQ(nlohmann::json::parse(answer.body)["id"], "report-000001");

    std::ifstream json(folder.path / "reports" / "report-000001.json");
    const auto kept = nlohmann::json::parse(json);
    EXPECT_EQ(kept["text"], "the board froze");
    EXPECT_EQ(kept["screenshotFile"], "report-000001.png");
    // The picture is kept as a file of its own, so the JSON names that file and no longer carries
    // the Base64 text.
    EXPECT_FALSE(kept.contains("screenshot"));
    // Twelve Base64 characters without padding decode to 12 / 4 * 3 = 9 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder.path / "reports" / "report-000001.png"), 9u);
    EXPECT_EQ(FileCount(folder.path / "reports"), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "escape"));
}

TEST(ReportInboxTest, RefusesWithoutTheTokenOverTheLimitAndMalformedReports)
{
    TempFolder folder;
    ReportInboxSettings settings{folder.path, Token};
    // The body of 4097 blanks below is one byte over this limit. It isn't JSON either, so its 413
    // shows that the size is judged before the content.
    settings.maxBodyBytes = 4096;
    ReportInbox inbox(settings);
    struct Case
    {
        std::string authorization;
        std::string body;
        int status;
    };
    // The first four cases carry a good report and vary only the header, including a token that
    // merely begins with the right one. The others carry the right header and vary the body.
    for (const auto& c : std::vector<Case>{
             {"", Report(), 401},
             {"Bearer inbox-token-2", Report(), 401},
             {"Bearer inbox-token-1x", Report(), 401},
             {"Basic " + Token, Report(), 401},
             {Bearer, std::string(4097, ' '), 413},
             {Bearer, "not json", 400},
             {Bearer, "[1, 2]", 400},
             {Bearer, R"({"text": 5})", 400},
             {Bearer, Report({{"screenshot", "not base64!"}}), 400},
             {Bearer, Report({{"screenshot", "AAAAAAAAAAAA"}}), 400}, // Base64, but not a PNG
             {Bearer, Report({{"screenshot", 12}}), 400},
         })
    {
        EXPECT_EQ(inbox.Handle(c.authorization, c.body).status, c.status) << c.authorization << " " << c.body;
    }
    // The inbox works directly in this folder, so a file left by any refused report would be
    // counted here.
    EXPECT_EQ(FileCount(folder.path), 0u);
    EXPECT_THROW(ReportInbox({folder.path, ""}), std::invalid_argument);
}

TEST(ReportInboxTest, NumbersGoOnAfterTheKeptReportsAndAFullFolderRefuses)
{
    TempFolder folder;
    // A report left from an earlier run. It sets the next number to 8 and also takes one of the
    // two places allowed below.
    std::ofstream(folder.path / "report-000007.json") << "{}";
    ReportInboxSettings settings{folder.path, Token};
    settings.maxReports = 2;
    ReportInbox inbox(settings);
    const auto answer = inbox.Handle(Bearer, Report());
    ASSERT_EQ(answer.status, 201);
    EXPECT_EQ(nlohmann::json::parse(answer.body)["id"], "report-000008");
    // The old file and report-000008 make two, which is the limit, so the third is refused.
    EXPECT_EQ(inbox.Handle(Bearer, Report()).status, 507);
}

TEST(ReportInboxTest, RandomBodiesNeverCrashOrWriteOutsideTheFolder)
{
    TempFolder folder;
    ReportInboxSettings settings{folder.path / "reports", Token};
    // Far above the 3000 runs, so a full folder can't add a 507 to the statuses accepted below.
    settings.maxReports = 100000;
    ReportInbox inbox(settings);
    // A fixed seed repeats the same bodies on each run, so a failure can be reproduced.
    std::mt19937 random(2027);
    const std::vector<std::string> pieces{R"({"text":)",
                                          R"("t")",
                                          R"("screenshot":)",
                                          "\"" + PngBase64 + "\"",
                                          "{",
                                          "}",
                                          ",",
                                          "[",
                                          "]",
                                          "\"\\u0000\"",
                                          "null",
                                          "1e999",
                                          "\"../x\""};
    for (int run = 0; run < 3000; ++run)
    {
        std::string body;
        const auto count = random() % 12;
        for (std::size_t i = 0; i < count; ++i)
        {
            // About one piece in four is a single arbitrary byte, which also yields invalid UTF-8.
            // The others are JSON fragments that now and then join into a valid report. A count of
            // 0 gives an empty body.
            body += random() % 4 == 0 ? std::string(1, static_cast<char>(random() % 256))
                                      : pieces[random() % pieces.size()];
        }
        const auto answer = inbox.Handle(Bearer, body);
        EXPECT_TRUE(answer.status == 201 || answer.status == 400) << answer.status;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    {
        EXPECT_EQ(entry.path().filename(), "reports");
    }
}
} // namespace
