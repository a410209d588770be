/*
 * Sends analytics events through the real JSON lines backend and reads the written file back. The
 * fixture sets the backend on construction and takes it away on destruction, because it is held
 * statically and would otherwise stay set for later tests. The tests cover the order and fields of
 * events, the removal of secret fields, and the case of no backend.
 */
#include "services/Analytics/AnalyticsService.h"

#include "services/Analytics/JsonLinesAnalytics.h"
#include "services/Stage/StageService.h"
#include "services/tests/support/ServiceFixture.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Tessel;

namespace
{
class AnalyticsServiceTest : public Testing::ServiceFixture
{
protected:
    // The base fixture is built first, so its folder already exists when File() is called here.
    AnalyticsServiceTest() { AnalyticsService::SetBackend(std::make_shared<JsonLinesAnalytics>(File())); }
    ~AnalyticsServiceTest() override { AnalyticsService::SetBackend(nullptr); }

    std::filesystem::path File() const { return folder.Path() / "events" / "analytics.jsonl"; }

    // Reads the file afresh on each call, while the backend is still set, so an event has to be on
    // disk once it is sent. A missing file gives no lines, and a line that is not JSON throws and
    // fails the test.
    std::vector<nlohmann::json> Lines() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(File());
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};
} // namespace

TEST_F(AnalyticsServiceTest, TheServicesEventsArriveAsJsonLinesInTheOrderTheyHappened)
{
    AnalyticsService::Start("DISPLAY01", "1.2.3");
    StageService::StartStage(1);
    StageService::FinishStage(1, 5000, true);
    StageService::StartStage(1);
    StageService::FinishStage(1, 100, false);
    AnalyticsService::Purchase("coin_pack_100", 120, "JPY");
    AnalyticsService::GachaDraw(1, 2, 10);

    const auto lines = Lines();
    std::vector<std::string> names;
    for (const auto& line : lines)
    {
        names.push_back(line["event"]);
        EXPECT_EQ(line["time"], Now);
        EXPECT_EQ(line["userId"], "DISPLAY01");
    }
    EXPECT_THAT(names, testing::ElementsAre("startup", "stage_start", "stage_clear", "stage_start",
                                            "stage_fail", "purchase", "gacha_draw"));
    // Indexes follow the order above: 0 is the startup, 1 and 2 the cleared stage, 3 and 4 the
    // failed one.
    EXPECT_EQ(lines[0]["appVersion"], "1.2.3");
    EXPECT_EQ(lines[1]["stageId"], 1);
    EXPECT_EQ(lines[1]["heartCount"], 4);
    EXPECT_EQ(lines[2]["score"], 5000);
    EXPECT_EQ(lines[4]["score"], 100);
    EXPECT_EQ(lines[5]["productId"], "coin_pack_100");
    EXPECT_EQ(lines[6]["itemCount"], 10);
}

TEST_F(AnalyticsServiceTest, NoEventHoldsATokenAKeyOrAReceipt)
{
    AnalyticsService::Start("DISPLAY01", "1.0.0");
    AnalyticsService::Send({"purchase",
                            {{"productId", "pack"},
                             {"receipt", "RECEIPT-TEXT"},
                             {"loginToken", "LOGIN-TOKEN"},
                             {"serverKey", "SERVER-KEY"},
                             {"Password", "PW"},
                             {"price", 120}}});

    const auto lines = Lines();
    // The startup line and the purchase. ASSERT stops the test here, before lines[1] is read out
    // of range.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
    {
        for (const auto& [name, value] : line.items())
        {
            EXPECT_FALSE(AnalyticsService::IsSecretFieldName(name)) << name;
        }
    }
    // The price still arrives, so secret fields are cut out one by one and the event itself is
    // kept.
    EXPECT_EQ(lines[1]["price"], 120);
    // The raw text is searched too, since a secret could also have been written under an innocent
    // field name.
    std::ifstream in(File());
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const auto* secret : {"RECEIPT-TEXT", "LOGIN-TOKEN", "SERVER-KEY"})
    {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_THAT(log->Messages(), testing::Contains("Analytics: the field receipt of purchase is left out"));
}

TEST_F(AnalyticsServiceTest, WithoutABackendEventsAreDropped)
{
    AnalyticsService::SetBackend(nullptr);
    StageService::StartStage(1);
    // The constructor did set a file backend, so this also shows that no file is made before a
    // first event.
    EXPECT_FALSE(std::filesystem::exists(File()));
}
