/*
 * Checks components of which one instance per class may live, in a plain form and in a form that
 * can outlast its scene. Tests register scenes whose builders create the components, load them and
 * run frames. The first instance wins, and a surplus one takes its game object with it. Builders
 * write into variables of the test, so these have to outlive the loads.
 */
#include "shared/Utility/SingletonComponent.h"
#include "shared/Utility/ZQSingletonComponent.h"

#include "engine/Scenes/SceneManager.h"

#include "engine/tests/support/LoopFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
class Audio : public Shared::Utility::SingletonComponent<Audio>
{
};

class Popups : public Shared::Utility::ZQSingletonComponent<Popups>
{
public:
    // Passing true keeps the instance when a later scene replaces its own.
    explicit Popups(bool keep) : ZQSingletonComponent(keep) {}
};

class SingletonComponentTest : public LoopFixture
{
protected:
    // Registers a scene whose objects are made by the builder.
    static void Register(const std::string& name, std::function<void()> build)
    {
        // The builder is captured by value because the scene calls it on a later load, when this
        // parameter is gone.
        SceneManager::RegisterScene(name, [build](Scene) { build(); });
    }
    void Load(const std::string& name)
    {
        // Loads in the default mode, which replaces the scene loaded before, and the frame
        // completes it.
        SceneManager::LoadSceneAsync(name);
        loop.RunFrame();
    }
};
} // namespace

TEST_F(SingletonComponentTest, TheFirstFoundSurvivesAndTheOthersDestroyTheirObjects)
{
    std::shared_ptr<Audio> first;
    std::shared_ptr<Audio> second;
    Register("Title",
             [&]
             {
                 first = Engine::GameObject::Create("AudioA")->AddComponent<Audio>();
                 second = Engine::GameObject::Create("AudioB")->AddComponent<Audio>();
             });

    Load("Title");
    // One more frame lets the surplus object disappear, so a single root is left to count.
    loop.RunFrame();

    EXPECT_EQ(Audio::I(), first);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 1u);
}

TEST_F(SingletonComponentTest, TheInstanceIsFoundAgainOnceTheCachedOneIsGone)
{
    std::shared_ptr<Audio> current;
    Register("Title", [&] { current = Engine::GameObject::Create("Audio")->AddComponent<Audio>(); });
    Register("Map", [&] { current = Engine::GameObject::Create("Audio")->AddComponent<Audio>(); });
    Register("Empty", [] {});

    Load("Title");
    // Holds on to the first scene's instance, so its destruction can still be checked after the
    // second load.
    auto onTitle = Audio::I();
    Load("Map");

    EXPECT_TRUE(onTitle->IsDestroyed());
    EXPECT_EQ(Audio::I(), current);
    Load("Empty");
    EXPECT_FALSE(Audio::I());
}

TEST_F(SingletonComponentTest, AKeptInstanceSurvivesLaterLoadsAndLaterCopiesAreDestroyed)
{
    // Filled in order of creation: index 0 comes from "Title" and has to survive, index 1 from
    // "Map" and has to go.
    std::vector<std::shared_ptr<Popups>> made;
    Register("Title",
             [&] { made.push_back(Engine::GameObject::Create("Popups")->AddComponent<Popups>(true)); });
    Register("Map",
             [&] { made.push_back(Engine::GameObject::Create("Popups")->AddComponent<Popups>(true)); });

    Load("Title");
    Load("Map");
    loop.RunFrame();

    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(Popups::I(), made[0]);
    EXPECT_FALSE(made[0]->IsDestroyed());
    EXPECT_TRUE(made[1]->IsDestroyed());
}
