/*
 * Tests game objects as a tree: how parents decide activity and scene, how components are looked
 * up, which errors misuse gives, and how roots are kept in order. Most checks compare state
 * straight after a call, since changes of parent act at once. Destroy is different: it takes
 * effect only when a frame is run. Tests therefore call RunFrame before they expect an object to
 * be gone.
 */
#include "engine/Scenes/GameObject.h"

#include "engine/Scenes/Ref.h"
#include "engine/Scenes/SceneManager.h"

#include "support/SceneFixture.h"
#include "support/TraceComponent.h"

#include <functional>
#include <stdexcept>

using namespace Engine;
using Trace = std::vector<std::string>;

namespace
{
class GameObjectTest : public SceneFixture
{
};

// Has no link to Component, so the lookups below must find a Button through a type that the
// component system does not know.
class IClickable
{
public:
    virtual ~IClickable() = default;
    virtual int Id() const = 0;
};

class Button : public Component, public IClickable
{
public:
    explicit Button(int id) : _id(id) {}
    int Id() const override { return _id; }

private:
    int _id;
};

class Label : public Component
{
};
} // namespace

TEST_F(GameObjectTest, TheHierarchyDecidesActivityAndSceneAndRefusesCycles)
{
    SceneManager::CreateScene("First");
    auto second = SceneManager::CreateScene("Second");
    auto root = GameObject::Create("Root");
    auto child = MakeTraced(&trace, "Child", root);
    auto childObject = child->GameObject();
    // New objects go into the active scene, so "Hidden" lands in Second while "Root" and "Child"
    // stay in First.
    SceneManager::SetActiveScene(second);
    auto hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    trace.clear();

    // One call has two effects: the child becomes inactive through its new parent, and it moves to
    // the scene of that parent.
    childObject->SetParent(hidden);
    EXPECT_EQ(trace, Trace{"Child.OnDisable"});
    EXPECT_EQ(childObject->GetScene(), second);
    EXPECT_TRUE(root->Children().empty());
    EXPECT_EQ(childObject->Parent(), hidden);

    childObject->SetParent(nullptr);
    EXPECT_EQ(trace, (Trace{"Child.OnDisable", "Child.OnEnable"}));
    // Detaching makes the child a root of the scene it is in now, not of the one it came from. The
    // two roots are "Hidden" and "Child".
    EXPECT_EQ(second.RootCount(), 2u);

    root->SetParent(childObject);
    EXPECT_EQ(root->GetScene(), second);
    // Root is now below the child, so this would close a loop. An object as its own parent is the
    // shortest such loop.
    EXPECT_THROW(childObject->SetParent(root), std::logic_error);
    EXPECT_THROW(root->SetParent(root), std::logic_error);
}

TEST_F(GameObjectTest, ComponentsAreFoundByTypeOrInterfaceAndInactiveChildrenOnlyWhenAsked)
{
    SceneManager::CreateScene("Level");
    auto root = GameObject::Create("Root");
    root->AddComponent<Button>(1);
    root->AddComponent<Label>();
    // The inner call runs first and builds Root, Middle, Inner as a chain, which leaves Middle
    // without a component of its own.
    auto inner = GameObject::Create("Inner", GameObject::Create("Middle", root));
    inner->SetActive(false);
    inner->AddComponent<Button>(2);

    EXPECT_NE(root->GetComponent<Label>(), nullptr);
    EXPECT_EQ(root->GetComponent<IClickable>()->Id(), 1);
    // Every component matches the base class, so this counts the Button and the Label on the root
    // but not the Button further down.
    EXPECT_EQ(root->GetComponents<Component>().size(), 2u);
    auto middle = root->Children()[0];
    EXPECT_EQ(middle->GetComponentInChildren<IClickable>(), nullptr);
    EXPECT_EQ(middle->GetComponentInChildren<IClickable>(true)->Id(), 2);

    // A Ref can also follow an object through an interface, and it stays valid until the frame
    // that carries out the destruction.
    Ref<IClickable> clickable = root->GetComponent<IClickable>();
    Destroy(root);
    EXPECT_TRUE(clickable);
    loop.RunFrame();
    EXPECT_FALSE(clickable);
}

TEST_F(GameObjectTest, MisuseThrowsClearErrors)
{
    struct Case
    {
        std::function<void()> call;
        std::string message;
    };
    // Captured by reference in the cases below. It is empty when they are built and is filled and
    // destroyed before they are called.
    std::shared_ptr<GameObject> gone;
    const Case withoutScene{[] { GameObject::Create("Lost"); },
                            "GameObject: no scene is loaded to create \"Lost\" in"};
    const Case cases[] = {
        {[&] { GameObject::Create("Orphan", gone); },
         "GameObject: cannot create \"Orphan\" under the destroyed \"Gone\""},
        {[&] { gone->AddComponent<Label>(); },
         "GameObject: cannot add a component to the destroyed \"Gone\""},
    };
    auto expectFailure = [](const Case& c)
    {
        // Caught by hand because EXPECT_THROW checks only the type, and here the exact message
        // matters.
        try
        {
            c.call();
            ADD_FAILURE() << "no exception for: " << c.message;
        }
        catch (const std::logic_error& error)
        {
            EXPECT_EQ(error.what(), c.message);
        }
    };

    // Has to run before CreateScene, as it needs a state with no scene loaded.
    expectFailure(withoutScene);
    SceneManager::CreateScene("Level");
    gone = GameObject::Create("Gone");
    Destroy(gone);
    loop.RunFrame();
    for (const auto& c : cases)
    {
        expectFailure(c);
    }
}

TEST_F(GameObjectTest, DestroyingManyRootsInOneFrameKeepsTheOthersInOrder)
{
    SceneManager::CreateScene("Level");
    std::vector<std::shared_ptr<GameObject>> roots;
    for (int i = 0; i < 50; ++i)
    {
        roots.push_back(GameObject::Create("Root" + std::to_string(i)));
    }
    for (int i = 0; i < 50; ++i)
    {
        // Keeps the indexes 0, 5, 10 and so on up to 45, so 10 of the 50 roots remain, with gaps
        // of four removed neighbours between them.
        if (i % 5 != 0)
        {
            Destroy(roots[i]);
        }
    }
    loop.RunFrame();
    std::vector<std::string> names;
    for (const auto& root : SceneManager::GetActiveScene().GetRootGameObjects())
    {
        names.push_back(root->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Root0", "Root5", "Root10", "Root15", "Root20", "Root25", "Root30",
                                               "Root35", "Root40", "Root45"}));
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 10u);
    // Giving Root5 a parent takes it off the root list, leaving 9. The rest close up in order, so
    // Root10 moves from index 2 to index 1.
    roots[5]->SetParent(roots[45]);
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 9u);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects()[1], roots[10]);
}
