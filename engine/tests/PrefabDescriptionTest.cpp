/*
 * Checks how a JSON description becomes game objects. Parse turns the JSON into a prefab and
 * refuses malformed shapes, while component types are looked up by name only at Instantiate,
 * through the registry entry the fixture adds for each test.
 */
#include "engine/Assets/PrefabDescription.h"

#include "engine/Scenes/ComponentRegistry.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/tests/support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
class Label final : public Component
{
public:
    std::string text;
};

class PrefabDescriptionTest : public LoopFixture
{
protected:
    PrefabDescriptionTest()
    {
        SceneManager::CreateScene("Main");
        // The child in the first test lists no properties, yet value() throws on a JSON null, so
        // the factory counts on receiving an object even then.
        ComponentRegistry::Instance().Register(
            "TestLabel", [](GameObject& object, const nlohmann::json& properties)
            { object.AddComponent<Label>()->text = properties.value("text", ""); });
    }
    // The registry is shared by the whole process, so an entry left behind would still be there
    // when the next test registers the name.
    ~PrefabDescriptionTest() override { ComponentRegistry::Instance().Unregister("TestLabel"); }
};
} // namespace

TEST_F(PrefabDescriptionTest, InstantiateMakesObjectsWithRegisteredComponents)
{
    auto prefab = PrefabDescription::Parse("dialog", nlohmann::json::parse(R"({
        "name": "Dialog",
        "components": [{"type": "TestLabel", "properties": {"text": "title"}}],
        "children": [{"name": "Ok", "active": false, "components": [{"type": "TestLabel"}]}]})"));
    auto copy = prefab->Instantiate();
    EXPECT_EQ(copy->Name(), "Dialog");
    EXPECT_EQ(copy->GetComponent<Label>()->text, "title");
    ASSERT_EQ(copy->Children().size(), 1u);
    EXPECT_EQ(copy->Children()[0]->Name(), "Ok");
    EXPECT_FALSE(copy->Children()[0]->ActiveSelf());
    EXPECT_TRUE(copy->Children()[0]->GetComponent<Label>());
}

TEST_F(PrefabDescriptionTest, RefusesUnusableDescriptions)
{
    // In turn: a root that is no object, components that are no array, a component without a type,
    // a child that is no object, and a name that is no string.
    for (const char* text : {R"([1, 2])", R"({"components": {"type": "x"}})",
                             R"({"components": [{"name": "x"}]})", R"({"children": [3]})", R"({"name": 5})"})
    {
        EXPECT_THROW(PrefabDescription::Parse("bad", nlohmann::json::parse(text)), std::runtime_error)
            << text;
    }
    nlohmann::json deep = nlohmann::json::object();
    // Wraps the empty object MaxDepth + 1 times, so the innermost one has MaxDepth + 1 ancestors.
    for (int i = 0; i < PrefabDescription::MaxDepth + 1; ++i)
    {
        deep = {{"children", nlohmann::json::array({deep})}};
    }
    EXPECT_THROW(PrefabDescription::Parse("deep", deep), std::runtime_error);

    auto unknown =
        PrefabDescription::Parse("unknown", nlohmann::json::parse(R"({"components": [{"type": "Nope"}]})"));
    EXPECT_THROW(unknown->Instantiate(), std::runtime_error);
}
