/*
 * Checks how resources are found, cached and released. Text assets come from files written into a
 * package folder and are named by their path under the resource root without the extension;
 * prefabs are registered in code under the same kind of path. Paths are normalized first, so
 * different spellings reach one cached object until UnloadAsset drops it.
 */
#include "engine/Assets/Resources.h"

#include "engine/Scenes/Ref.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/Assets/TextAsset.h"

#include "support/LoopFixture.h"
#include "support/PackageFolder.h"

#include <string>
#include <vector>

using namespace Engine;

namespace
{
class ResourcesTest : public LoopFixture
{
protected:
    PackageFolder package;

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Object>>& objects)
    {
        std::vector<std::string> names;
        for (const auto& object : objects)
        {
            names.push_back(object->Name());
        }
        return names;
    }
};
} // namespace

TEST_F(ResourcesTest, ATextFileLoadsByItsPathWithoutExtensionAndComesBackFromTheCache)
{
    package.WriteResource("BuiltIn/Json/stage_001.json", R"({"w":7})");

    auto asset = Resources::Load<TextAsset>("BuiltIn/Json/stage_001");

    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Name(), "stage_001");
    EXPECT_EQ(asset->Text(), R"({"w":7})");
    EXPECT_EQ(asset->Bytes().size(), 7u);
    EXPECT_EQ(Resources::Load<TextAsset>("BuiltIn//Json/./stage_001"), asset);
}

TEST_F(ResourcesTest, PathsThatNameNothingInsideTheRootFindNothing)
{
    package.WriteResource("Json/stage_001.json", "{}");
    package.WriteResource("Json/picture.png", "png");
    package.Write("secret.txt", "outside the resource root");

    // Covers a missing file, a path with its extension, a file type that is no text asset,
    // climbing out of the root with "..", an absolute path and an empty one.
    for (const std::string path : {"Json/missing", "Json/stage_001.json", "Json/picture", "../secret",
                                   "Json/../../secret", "/etc/hostname", ""})
    {
        EXPECT_FALSE(Resources::Load(path, TypeId::Of<TextAsset>())) << path;
    }
    // The file exists, but as a text asset: the requested type must match as well.
    EXPECT_FALSE(Resources::Load("Json/stage_001", TypeId::Of<Prefab>()));
    EXPECT_FALSE(Resources::Load<Prefab>("Json/stage_001"));
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderAndItsSubfoldersInPathOrder)
{
    package.WriteResource("Json/b.json", "b");
    package.WriteResource("Json/a.txt", "a");
    package.WriteResource("Json/Deep/c.bytes", "c");
    package.WriteResource("Json/skip.png", "not text");
    package.WriteResource("Other/d.json", "d");
    Resources::RegisterPrefab("Prefab/UI/Button", {});
    // Shares its first characters with the folder "Prefab/UI" without lying in it, so the folder
    // match has to end at a separator.
    Resources::RegisterPrefab("Prefab/UIText", {});
    Resources::RegisterPrefab("Prefab/UI/Popup/Terms", {});

    // Order follows the whole path by character code, where "D" precedes "a": Json/Deep/c, Json/a,
    // Json/b.
    EXPECT_EQ(Names(Resources::LoadAll("Json", TypeId::Of<TextAsset>())),
              (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(Names(Resources::LoadAll("Prefab/UI", TypeId::Of<Prefab>())),
              (std::vector<std::string>{"Button", "Terms"}));
    EXPECT_EQ(Resources::LoadAll("Json/Deep", TypeId::Of<TextAsset>()).front(),
              Resources::Load<TextAsset>("Json/Deep/c"));
    EXPECT_TRUE(Resources::LoadAll("Missing", TypeId::Of<TextAsset>()).empty());
    EXPECT_TRUE(Resources::LoadAll("..", TypeId::Of<TextAsset>()).empty());
}

TEST_F(ResourcesTest, AnUnloadedAssetIsDestroyedAndTheNextLoadReadsTheFileAgain)
{
    package.WriteResource("Text/note.txt", "first");
    auto first = Resources::Load<TextAsset>("Text/note");
    Ref<TextAsset> reference = first;
    package.WriteResource("Text/note.txt", "second");

    Resources::UnloadAsset(*first);

    EXPECT_TRUE(first->IsDestroyed());
    // The variable first still holds the memory, so the reference turns false because the object
    // is destroyed, not because it is freed.
    EXPECT_FALSE(reference);
    auto second = Resources::Load<TextAsset>("Text/note");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Text(), "second");
}

TEST_F(ResourcesTest, AnAsynchronousLoadCompletesInTheNextFrameWithTheCachedAsset)
{
    package.WriteResource("Json/stage.json", "{}");

    auto load = StartTask(Resources::LoadAsync("Json/stage", TypeId::Of<TextAsset>()));
    auto miss = StartTask(Resources::LoadAsync("Json/none", TypeId::Of<TextAsset>()));
    EXPECT_FALSE(load.IsDone());

    loop.RunFrame();

    ASSERT_TRUE(load.IsDone());
    EXPECT_EQ(load.Result(), Resources::Load<TextAsset>("Json/stage"));
    ASSERT_TRUE(miss.IsDone());
    // A missing asset completes the task with null instead of failing it.
    EXPECT_FALSE(miss.Result());
}

TEST_F(ResourcesTest, RegisteringATemplateTwiceOrOutsideTheRootFails)
{
    Resources::RegisterPrefab("Prefab/Piece", {});

    // The doubled slash normalizes away, so this is the name registered above.
    EXPECT_THROW(Resources::RegisterPrefab("Prefab//Piece", {}), std::logic_error);
    EXPECT_THROW(Resources::RegisterPrefab("../Piece", {}), std::logic_error);
    EXPECT_THROW(Resources::RegisterPrefab("", {}), std::logic_error);
    EXPECT_EQ(Resources::Load<Prefab>("Prefab/Piece")->Name(), "Piece");
}
