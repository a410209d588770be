/*
 * Checks that instantiating a prefab runs its builder on a new root object and lets components
 * wake only once the whole tree stands, and that a failing builder leaves nothing in the scene.
 * The components write their callbacks to a shared trace, so the order of its entries is the
 * evidence.
 */
#include "engine/Assets/Prefab.h"

#include "engine/Scenes/SceneManager.h"

#include "support/SceneFixture.h"
#include "support/TraceComponent.h"

#include <stdexcept>

using namespace Engine;

namespace
{
// Records, when it wakes, how many children its object has by then.
class CountsChildrenOnAwake : public Component
{
public:
    explicit CountsChildrenOnAwake(std::vector<std::string>* trace) : _trace(trace) {}

protected:
    void Awake() override
    {
        _trace->push_back("children " + std::to_string(GameObject()->Children().size()));
    }

private:
    std::vector<std::string>* _trace;
};

class PrefabTest : public SceneFixture
{
protected:
    void SetUp() override { SceneManager::CreateScene("Room"); }
};
} // namespace

TEST_F(PrefabTest, ACopyIsBuiltWholeBeforeItsComponentsWake)
{
    Prefab prefab("Popup",
                  [this](const std::shared_ptr<Engine::GameObject>& root)
                  {
                      // Added before the button exists, so waking at once would record "children
                      // 0"; the expected "children 1" shows that waking waits for the builder.
                      root->AddComponent<CountsChildrenOnAwake>(&trace);
                      MakeTraced(&trace, "Button", root);
                  });

    auto first = prefab.Instantiate();
    auto second = prefab.Instantiate(first);

    EXPECT_EQ(trace, (std::vector<std::string>{"children 1", "Button.Awake", "Button.OnEnable", "children 1",
                                               "Button.Awake", "Button.OnEnable"}));
    EXPECT_EQ(first->Name(), "Popup");
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(second->Parent(), first);
    EXPECT_EQ(first->GetScene(), SceneManager::GetSceneByName("Room"));
    // The second copy hangs under the first, so only one of the two is a root.
    EXPECT_EQ(SceneManager::GetSceneByName("Room").RootCount(), 1u);
}

TEST_F(PrefabTest, ABuilderThatThrowsLeavesNoCopyBehind)
{
    Prefab prefab("Broken",
                  [this](const std::shared_ptr<Engine::GameObject>& root)
                  {
                      MakeTraced(&trace, "Part", root);
                      throw std::runtime_error("no sprite");
                  });

    EXPECT_THROW(prefab.Instantiate(), std::runtime_error);
    // Leaves time for destruction that is put off until a frame runs, before the roots are
    // counted.
    loop.RunFrame();

    EXPECT_EQ(SceneManager::GetSceneByName("Room").RootCount(), 0u);
    EXPECT_TRUE(trace.empty());
}
