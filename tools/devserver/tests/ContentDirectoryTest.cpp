#include "tools/devserver/ContentDirectory.h"

#include "tools/devserver/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using Tessel::DevServer::ContentDirectory;

TEST(ContentDirectoryTest, ResolvesOnlyRegularFilesInsideTheFolder)
{
    TempFolder folder;
    auto root = folder.path / "content";
    std::filesystem::create_directories(root / "bundles");
    std::ofstream(root / "version") << "1";
    std::ofstream(root / "bundles" / "a.bundle") << "bundle";
    std::ofstream(folder.path / "secret.txt") << "outside";
    std::filesystem::create_symlink(folder.path / "secret.txt", root / "leak.txt");
    std::filesystem::create_symlink(root / "version", root / "alias");
    ContentDirectory content(root);

    EXPECT_EQ(content.Resolve("version"), std::filesystem::canonical(root / "version"));
    EXPECT_EQ(content.Resolve("/bundles/a.bundle"),
              std::filesystem::canonical(root / "bundles" / "a.bundle"));
    EXPECT_EQ(content.Resolve("bundles/../version"), std::filesystem::canonical(root / "version"));
    EXPECT_EQ(content.Resolve("alias"), std::filesystem::canonical(root / "version"));
    const std::string refused[] = {
        "../secret.txt",
        "bundles/../../secret.txt",
        "//" + (folder.path / "secret.txt").string(),
        "leak.txt",
        "bundles",
        "",
        "missing",
        std::string("version\0.txt", 12),
    };
    for (const auto& path : refused)
    {
        EXPECT_FALSE(content.Resolve(path).has_value()) << path;
    }
    EXPECT_THROW(ContentDirectory(folder.path / "missing"), std::runtime_error);
}
