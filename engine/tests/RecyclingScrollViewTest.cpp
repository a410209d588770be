/*
 * Checks that a scroll view shows views only for the cells in sight and reuses those that scroll
 * out. The fixture's delegate supplies the cell count, a fixed size of 100 and the views, which it
 * asks the scroller for; the scroller builds a new one from the "Cell" prefab when it has none to
 * reuse. With a viewport 350 high, positions and indices can be worked out by hand.
 */
#include "support/LoopFixture.h"

#include "engine/Assets/Resources.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RecyclingScrollView.h"
#include "engine/UI/UiFactory.h"

namespace
{
// A delegate with a count of 100-unit cells that counts the views it is asked for.
class Cells : public Engine::Component, public Engine::IRecyclingScrollViewDelegate
{
public:
    int count = 0;
    int requests = 0;
    std::shared_ptr<Engine::Prefab> cellTemplate;

    int GetNumberOfCells(Engine::RecyclingScrollView&) override { return count; }
    float GetCellViewSize(Engine::RecyclingScrollView&, int) override { return 100; }
    std::shared_ptr<Engine::ScrollCellView> GetCellView(Engine::RecyclingScrollView& scroller, int,
                                                        int) override
    {
        ++requests;
        return scroller.GetCellView<Engine::ScrollCellView>(*cellTemplate);
    }
};

class RecyclingScrollViewTest : public LoopFixture
{
protected:
    RecyclingScrollViewTest()
    {
        Engine::SceneManager::CreateScene("Scroll");
        Engine::Resources::RegisterPrefab("Cell",
                                          [this](const std::shared_ptr<Engine::GameObject>& root)
                                          {
                                              // Runs once per view built, not per view handed out,
                                              // so it tells reuse from construction.
                                              ++made;
                                              root->AddComponent<Engine::ScrollCellView>();
                                          });
        auto canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto viewport = Engine::UiFactory::Create("Viewport", canvas, {0.5f, 0.5f}, {}, {300, 350});
        scroller = viewport->AddComponent<Engine::RecyclingScrollView>();
        cells = viewport->AddComponent<Cells>();
        cells->cellTemplate = Engine::Resources::Load<Engine::Prefab>("Cell");
        cells->count = 20;
        scroller->SetDelegate(cells);
    }

    std::vector<int> Shown() const
    {
        std::vector<int> indices;
        for (const auto& view : scroller->ActiveCellViews())
        {
            indices.push_back(view->DataIndex());
        }
        return indices;
    }

    int made = 0;
    std::shared_ptr<Engine::RecyclingScrollView> scroller;
    std::shared_ptr<Cells> cells;
};
} // namespace

TEST_F(RecyclingScrollViewTest, ShowsOnlyTheCellsInSightAndReusesTheirViews)
{
    scroller->ReloadData();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    // 20 cells of 100 less the viewport's 350 leave 1650 to scroll.
    EXPECT_FLOAT_EQ(scroller->ScrollSize(), 2000 - 350);
    EXPECT_EQ(made, 4);
    for (int step = 1; step <= 16; ++step)
    {
        scroller->SetScrollPosition(static_cast<float>(step) * 100);
    }
    // At 1600 the viewport covers 1600 to 1950, which cells 16 to 19 overlap.
    EXPECT_EQ(Shown(), (std::vector<int>{16, 17, 18, 19}));
    EXPECT_FLOAT_EQ(scroller->NormalizedScrollPosition(), 1600.0f / 1650.0f);
    EXPECT_LE(made, 5); // scrolling made at most one more view than fit at once
    // Cell 16 starts at 1600, exactly the scroll position, so its view sits at the viewport's top
    // edge.
    const auto top = scroller->ActiveCellViews().front()->GameObject()->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(top->AnchoredPosition(), (Engine::Vector2{0, 0}));
}

TEST_F(RecyclingScrollViewTest, ReloadKeepsOrSetsThePositionAndJumpsToAnIndex)
{
    scroller->ReloadData();
    scroller->SetScrollPosition(450);
    cells->count = 30;
    scroller->ReloadDataKeepingPosition();
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 450);
    // The viewport covers 450 to 800; cell 8 starts at 800 and so is just out of sight.
    EXPECT_EQ(Shown(), (std::vector<int>{4, 5, 6, 7}));
    // The argument is a normalized position: 1 is the end of the range.
    scroller->ReloadData(1);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 3000 - 350);
    scroller->JumpToDataIndex(10);
    EXPECT_EQ(Shown().front(), 10);
    scroller->JumpToDataIndex(29); // as near as the range allows
    // Cell 29 starts at 2900, past the end of the range at 2650.
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 2650);
    cells->count = 2;
    scroller->ReloadDataKeepingPosition();
    // Two cells take 200, less than the viewport, so nothing is left to scroll and the kept
    // position falls to 0.
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    scroller->ClearAll();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(scroller->RecycledCount(), 0u);
}
