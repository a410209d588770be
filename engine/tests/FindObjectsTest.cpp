/*
 * Checks which components the type searches return and in what order, using two scenes loaded one
 * after the other. Each Marker carries a number, so a result can be compared as a list of ids.
 */
#include "engine/Scenes/FindObjects.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"

#include "support/LoopFixture.h"

using namespace Engine;

namespace
{
class FindObjectsTest : public LoopFixture
{
};

// Unrelated to Component, so that searching by an interface is covered as well as searching by a
// component class.
class IMarked
{
public:
    virtual ~IMarked() = default;
};

class Marker : public Component, public IMarked
{
public:
    explicit Marker(int id) : id(id) {}
    int id;
};

std::vector<int> Ids(const std::vector<std::shared_ptr<Marker>>& markers)
{
    std::vector<int> ids;
    for (const auto& marker : markers)
    {
        ids.push_back(marker->id);
    }
    return ids;
}
} // namespace

TEST_F(FindObjectsTest, FindsActiveObjectsInSceneLoadOrderThenCreationOrder)
{
    std::shared_ptr<GameObject> hidden;
    std::shared_ptr<GameObject> visible;
    SceneManager::RegisterScene("A",
                                [&](Scene)
                                {
                                    hidden = GameObject::Create("Hidden");
                                    hidden->SetActive(false);
                                    hidden->AddComponent<Marker>(1);
                                    visible = GameObject::Create("Visible");
                                    visible->AddComponent<Marker>(2);
                                });
    SceneManager::RegisterScene("B", [](Scene) { GameObject::Create("Other")->AddComponent<Marker>(3); });
    SceneManager::LoadSceneAsync("A");
    // Additive keeps scene A loaded beside B; the searches below expect markers from both.
    SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    // Loading takes effect only when a frame runs, so no marker can be found yet.
    EXPECT_EQ(FindFirstObjectByType<Marker>(), nullptr);
    loop.RunFrame();

    // Marker 1 was created first, but its object is inactive and is passed over.
    EXPECT_EQ(FindFirstObjectByType<Marker>()->id, 2);
    EXPECT_EQ(Ids(FindObjectsByType<Marker>()), (std::vector<int>{2, 3}));
    visible->SetActive(false);
    EXPECT_EQ(FindFirstObjectByType<Marker>()->id, 3);
    // Once active, marker 1 comes ahead of 3, because scene A was loaded before B.
    hidden->SetActive(true);
    EXPECT_EQ(std::dynamic_pointer_cast<Marker>(FindFirstObjectByType<IMarked>())->id, 1);
}
