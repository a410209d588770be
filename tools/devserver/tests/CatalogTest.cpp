#include "tools/devserver/Catalog.h"

#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using Tessel::DevServer::Catalog;

TEST(CatalogTest, ReadsProductsAndGiftsAndNamesABadFile)
{
    TempFolder folder;
    std::ofstream(folder.path / "catalog.json") << R"({"products": {"pack": 300}, "gifts": {"launch": 20}})";
    auto catalog = Catalog::LoadFile(folder.path / "catalog.json");
    EXPECT_EQ(catalog.ProductAmount("pack"), 300);
    EXPECT_EQ(catalog.GiftAmount("launch"), 20);
    EXPECT_FALSE(catalog.ProductAmount("gem_100").has_value());
    EXPECT_FALSE(catalog.GiftAmount("pack").has_value());

    const char* broken[] = {R"({"products": {"pack": 0}})", R"({"products": {"pack": "300"}})",
                            R"({"gifts": [1, 2]})", R"([])", "{"};
    for (const char* text : broken)
    {
        std::ofstream(folder.path / "broken.json") << text;
        try
        {
            Catalog::LoadFile(folder.path / "broken.json");
            ADD_FAILURE() << text;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
        }
    }
}
