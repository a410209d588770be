/*
 * Takes one valid ciphered catalog, damages a copy in each round and hands it to ParseCatalog,
 * which must either return or throw a CourierException. Another exception type would escape the
 * catch and fail the test.
 */
#include "delivery/Bundle/CryptableBundle.h"
#include "delivery/CourierException.h"
#include "delivery/tests/support/TestContexts.h"

#include <gtest/gtest.h>

#include <random>

using namespace Courier;

// Damaged catalog files (bytes changed, inserted, cut) are read or refused with a
// CourierException, never anything else. TESSEL_FUZZ_ITERATIONS sets the count (default 2000).
TEST(ContentCatalogTest, DamagedCatalogFilesAreReadOrRefusedCleanly)
{
    TestRemoteContext context("AssetBundle", true, "http://127.0.0.1:1/unused");
    const std::string hash(64, 'b');
    auto valid = ContentCatalog({{"Json/a", "a"}, {"Json/b", "sub/b"}},
                                {{"a", hash, 10, false}, {"sub/b", hash, 20, true}})
                     .ToFile(*context.crypt);
    const char* setting = std::getenv("TESSEL_FUZZ_ITERATIONS");
    const int iterations = setting ? std::atoi(setting) : 2000;
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(24);
    int read = 0;
    for (int i = 0; i < iterations; ++i)
    {
        auto bytes = valid;
        // One to four edits per round. The loop stops once the bytes are empty, because the modulo
        // below would then divide by zero.
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0 && !bytes.empty(); --edits)
        {
            auto at = random() % bytes.size();
            switch (random() % 3)
            {
            case 0:
                bytes[at] = static_cast<std::uint8_t>(random());
                break;
            case 1:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<std::uint8_t>(random()));
                break;
            default:
                // The position is below the size, so this cuts at least one byte; position 0
                // empties the file.
                bytes.resize(at);
            }
        }
        try
        {
            CryptableBundle::ParseCatalog(bytes, context, "fuzz");
            ++read;
        }
        catch (const CourierException& e)
        {
            // The text must fit on one log line even when it quotes damaged content.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
    EXPECT_LT(read, iterations) << "the damage is seen";
}
