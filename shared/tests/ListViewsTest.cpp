/*
 * Tests the scrolling list, the grid, the dropdown and the chunk helper with small models. A model
 * builds its cells in CreateList() when Load() is called, and the view joined to it by Init()
 * fills recycled cells from them; a click travels back from the cell to the model's OnSelect().
 * The fixture supplies a canvas and prefabs for cells and rows, and each test makes its own
 * viewport, whose height decides how many items are active. The dropdown follows a similar path,
 * with a model that holds the options and the current choice.
 */
#include "shared/Extension/LinqExtentions.h"
#include "shared/UI/Dropdown/DropDownModel.h"
#include "shared/UI/Dropdown/Dropdown.h"
#include "shared/UI/Dropdown/DropdownOptionView.h"
#include "shared/UI/Dropdown/IDropdownOptionData.h"
#include "shared/UI/GridList/GridList.h"
#include "shared/UI/GridList/GridModel.h"
#include "shared/UI/GridList/RowView.h"
#include "shared/UI/ScrollList/CellView.h"
#include "shared/UI/ScrollList/ListModel.h"
#include "shared/UI/ScrollList/ScrollList.h"

#include "engine/Assets/Resources.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/UiFactory.h"
#include "engine/tests/support/LoopFixture.h"

#include <numeric>

namespace
{
using Cell = Shared::UI::ScrollList::CellView<int>;
using Row = Shared::UI::GridList::RowView<Cell, int>;

// Cells equal their index, so a cell's expected value follows from its row and column.
class Numbers : public Shared::UI::GridList::GridModel<int>
{
public:
    int count = 7;

protected:
    std::vector<int> CreateList() override
    {
        std::vector<int> cells(static_cast<std::size_t>(count));
        std::iota(cells.begin(), cells.end(), 0);
        return cells;
    }
};

// Values start at 100, so a cell's value can't be mistaken for its index: index 7 holds 107. A new
// count takes effect at the next Load().
class NumberList : public Shared::UI::ScrollList::ListModel<int>
{
public:
    int count = 20;

protected:
    std::vector<int> CreateList() override
    {
        std::vector<int> cells(static_cast<std::size_t>(count));
        std::iota(cells.begin(), cells.end(), 100);
        return cells;
    }
};

// Cells from a list that handlers may change (an item received or used goes away).
class Items : public Shared::UI::GridList::GridModel<int>
{
public:
    std::vector<int> items;

protected:
    // Returns a copy, so erasing from items doesn't show in the cells until the next Load().
    std::vector<int> CreateList() override { return items; }
};

struct Option : Shared::UI::Dropdown::IDropdownOptionData
{
    Option() = default;
    Option(int id, std::string title) : id(id), title(std::move(title)) {}
    int Id() const override { return id; }
    void SetId(int value) override { id = value; }
    const std::string& Title() const override { return title; }
    void SetTitle(std::string value) override { title = std::move(value); }
    int id = 0;
    std::string title;
};

using OptionView = Shared::UI::Dropdown::DropdownOptionView<Option>;
using Model = Shared::UI::Dropdown::DropDownModel<Option>;
using Dropdown = Shared::UI::Dropdown::Dropdown<Model, Option, OptionView>;

class ListViewsTest : public LoopFixture
{
protected:
    ListViewsTest()
    {
        Engine::SceneManager::CreateScene("Lists");
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // A prefab is registered as a function that fills a new root object. The cell gets the
        // button on its own object, and clicking that button selects it.
        Engine::Resources::RegisterPrefab("Cell",
                                          [](const std::shared_ptr<Engine::GameObject>& root) {
                                              root->AddComponent<Cell>(root->AddComponent<Engine::Button>());
                                          });
        Engine::Resources::RegisterPrefab("Row",
                                          [](const std::shared_ptr<Engine::GameObject>& root)
                                          {
                                              std::vector<std::shared_ptr<Cell>> cells;
                                              // Three cells per row give the grid its column
                                              // count. They are made without buttons, so grid
                                              // tests call OnClick() on the cell directly.
                                              for (int i = 0; i < 3; ++i)
                                              {
                                                  auto cell = Engine::GameObject::Create("Cell", root);
                                                  cells.push_back(cell->AddComponent<Cell>());
                                              }
                                              root->AddComponent<Row>(cells);
                                          });
    }

    // Items in these tests are 100 high, so a height of 300 shows three at a time and 1000 has
    // room for ten.
    std::shared_ptr<Engine::RecyclingScrollView> Viewport(float height)
    {
        auto viewport = Engine::UiFactory::Create("Viewport", canvas, {0.5f, 0.5f}, {}, {300, height});
        return viewport->AddComponent<Engine::RecyclingScrollView>();
    }

    std::shared_ptr<Engine::GameObject> canvas;
};
} // namespace

TEST_F(ListViewsTest, AGridOfSevenCellsInRowsOfThreeHidesTheSpareCellsOfItsLastRow)
{
    auto model = std::make_shared<Numbers>();
    // All three rows fit into the 1000 viewport, so the last one is active without scrolling.
    auto grid = canvas->AddComponent<Shared::UI::GridList::GridList<Numbers, int, Cell, Row>>(
        Viewport(1000), Engine::Resources::Load<Engine::Prefab>("Row"), 100);
    // Init() comes before Load(), so the view is already connected when the cells arrive.
    grid->Init(model);
    int selected = -1;
    model->OnSelect().Subscribe([&](int value) { selected = value; });
    model->Load();
    ASSERT_EQ(model->Rows.size(), 3u);
    // Seven cells split into 3, 3 and 1, which leaves 6 alone in the last row and two cells there
    // to hide.
    EXPECT_EQ(model->Rows[2], (std::vector<int>{6}));
    auto rows = grid->Scroller()->ActiveCellViews();
    ASSERT_EQ(rows.size(), 3u);
    auto last = std::dynamic_pointer_cast<Row>(rows[2]);
    EXPECT_TRUE(last->Cells()[0]->GameObject()->ActiveSelf());
    EXPECT_EQ(*last->Cells()[0]->Data(), 6);
    EXPECT_FALSE(last->Cells()[1]->GameObject()->ActiveSelf());
    EXPECT_FALSE(last->Cells()[2]->GameObject()->ActiveSelf());
    // Row 1, cell 2 holds 1 * 3 + 2 = 5.
    std::dynamic_pointer_cast<Row>(rows[1])->Cells()[2]->OnClick();
    EXPECT_EQ(selected, 5);
}

TEST_F(ListViewsTest, AModelReloadKeepsTheScrollPositionAndCellButtonsSelect)
{
    auto model = std::make_shared<NumberList>();
    auto list = canvas->AddComponent<Shared::UI::ScrollList::ScrollList<NumberList, int, Cell>>(
        Viewport(300), Engine::Resources::Load<Engine::Prefab>("Cell"), 100);
    list->Init(model);
    model->Load();
    // Seven items of 100 put the scroll position at 700. The reload with 25 cells must not send it
    // back to the top.
    list->JumpToDataIndex(7);
    model->count = 25;
    model->Load();
    EXPECT_FLOAT_EQ(list->Scroller()->ScrollPosition(), 700);
    auto top = std::dynamic_pointer_cast<Cell>(list->Scroller()->ActiveCellViews().front());
    EXPECT_EQ(*top->Data(), 107);
    int selected = 0;
    model->OnSelect().Subscribe([&](int value) { selected = value; });
    // Clicks the real button, which checks the whole way from button to cell to model.
    top->GameObject()->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(selected, 107);
    list->Show(0);
    EXPECT_FLOAT_EQ(list->Scroller()->ScrollPosition(), 0);
}

TEST_F(ListViewsTest, AHandlerThatReloadsTheListDoesNotChangeWhatLaterHandlersHear)
{
    // Lists and grids pass a selection on through different views, so both go through the same
    // steps, each with a fresh model.
    for (bool grid : {false, true})
    {
        SCOPED_TRACE(grid ? "grid" : "list");
        auto model = std::make_shared<Items>();
        model->items = {10, 11, 12, 13};
        std::shared_ptr<Engine::RecyclingScrollView> scroller;
        if (grid)
        {
            auto view = canvas->AddComponent<Shared::UI::GridList::GridList<Items, int, Cell, Row>>(
                Viewport(300), Engine::Resources::Load<Engine::Prefab>("Row"), 100);
            view->Init(model);
            scroller = view->Scroller();
        }
        else
        {
            auto view = canvas->AddComponent<Shared::UI::ScrollList::ScrollList<Items, int, Cell>>(
                Viewport(300), Engine::Resources::Load<Engine::Prefab>("Cell"), 100);
            view->Init(model);
            scroller = view->Scroller();
        }
        std::vector<int> heard;
        // This handler must be subscribed first. It reloads during the selection, which puts 11
        // into the cell that was clicked, and the handler after it must still hear 10. That holds
        // only if the selected value doesn't refer to storage the reload changes.
        model->OnSelect().Subscribe(
            [&](int value)
            {
                std::erase(model->items, value);
                model->Load();
            });
        model->OnSelect().Subscribe([&](int value) { heard.push_back(value); });
        model->Load();
        auto first = scroller->ActiveCellViews().front();
        auto cell =
            grid ? std::dynamic_pointer_cast<Row>(first)->Cells()[0] : std::dynamic_pointer_cast<Cell>(first);
        cell->OnClick();
        EXPECT_EQ(heard, std::vector<int>{10});
        // The reload inside the handler did happen; only the value already being reported stays as
        // it was.
        EXPECT_EQ(model->Cells, (std::vector<int>{11, 12, 13}));
    }
}

TEST_F(ListViewsTest, AListWhoseScrollerWasDestroyedDrivesNothing)
{
    auto model = std::make_shared<NumberList>();
    auto scroller = Viewport(300);
    auto list = canvas->AddComponent<Shared::UI::ScrollList::ScrollList<NumberList, int, Cell>>(
        scroller, Engine::Resources::Load<Engine::Prefab>("Cell"), 100);
    list->Init(model);
    model->Load();
    Engine::Destroy(scroller->GameObject());
    // Drops the test's own reference and runs a frame, so that the destruction is over before the
    // list is used again.
    scroller.reset();
    loop.RunFrame();
    // The model still knows the list, so Load() reaches a view without a scroller. This call and
    // the four below must all do nothing instead of touching the destroyed object.
    model->Load();
    list->Show(0.5f);
    list->JumpToDataIndex(3);
    list->ReloadData();
    list->ClearAllData();
    EXPECT_FALSE(list->Scroller());
}

TEST_F(ListViewsTest, TheDropdownMakesItsOptionsOnTheFirstShowOnly)
{
    Engine::Resources::RegisterPrefab(
        "Option",
        [](const std::shared_ptr<Engine::GameObject>& root)
        {
            OptionView::Parts parts;
            parts.button = root->AddComponent<Engine::Button>();
            parts.title = root->AddComponent<Engine::Text>();
            // "On" is created before "Off" and so becomes child 0, which isOn() below relies on.
            parts.onBg =
                Engine::UiFactory::AddImage(Engine::GameObject::Create("On", root), Engine::Color::White());
            parts.offBg =
                Engine::UiFactory::AddImage(Engine::GameObject::Create("Off", root), Engine::Color::Black());
            root->AddComponent<OptionView>(parts);
        });
    auto object = Engine::GameObject::Create("Dropdown", canvas);
    Dropdown::Parts parts;
    parts.button = Engine::GameObject::Create("Button", object)->AddComponent<Engine::Button>();
    parts.buttonText = parts.button->GameObject()->AddComponent<Engine::Text>();
    parts.optionTemplate = Engine::Resources::Load<Engine::Prefab>("Option");
    auto dropdown = object->AddComponent<Dropdown>(parts);
    // The current option is a separate object equal to the second entry, so it can't be recognized
    // by its address.
    auto model = std::make_shared<Model>(std::vector<Option>{{1, "One"}, {2, "Two"}}, Option{2, "Two"});
    dropdown->Init(model);
    // Starts hidden, so Show() has to activate the object itself.
    object->SetActive(false);
    dropdown->Show();
    EXPECT_TRUE(object->ActiveSelf());
    ASSERT_EQ(dropdown->Options().size(), 2u);
    EXPECT_EQ(parts.buttonText->GetText(), "Two");
    auto isOn = [&](std::size_t i)
    { return dropdown->Options()[i]->GameObject()->Children()[0]->ActiveSelf(); };
    EXPECT_FALSE(isOn(0));
    EXPECT_TRUE(isOn(1));

    std::vector<int> changes;
    model->OnChangeOption().Subscribe([&](const Option& option) { changes.push_back(option.id); });
    // One click must update the model, emit the change once, and refresh both the title and the
    // option's mark.
    dropdown->Options()[0]->GameObject()->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(model->CurrentData().id, 1);
    EXPECT_EQ(parts.buttonText->GetText(), "One");
    EXPECT_TRUE(isOn(0));

    parts.button->Click(); // the title button closes it
    EXPECT_FALSE(object->ActiveSelf());
    // Options are built on the first Show() and then reused, so an entry added to the model later
    // gets no view: two remain although the model now holds three.
    model->Datas.push_back(Option{3, "Three"});
    dropdown->Show();
    EXPECT_EQ(dropdown->Options().size(), 2u);
}

TEST(ChunkTest, SplitsIntoGroupsAndRefusesSizesBelowOne)
{
    // The last group may be shorter: five elements in twos give 2, 2 and 1. Empty input gives no
    // groups at all, not one empty group.
    EXPECT_EQ(Courier::LinqExtentions::Chunk(std::vector<int>{1, 2, 3, 4, 5}, 2),
              (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    EXPECT_TRUE(Courier::LinqExtentions::Chunk(std::vector<int>{}, 3).empty());
    // A size of 0 would never use up the input, so sizes below 1 are refused.
    for (int size : {0, -1})
    {
        try
        {
            Courier::LinqExtentions::Chunk(std::vector<int>{1}, size);
            // Reached only if nothing was thrown. Without it, a call that accepts the size would
            // pass unnoticed.
            ADD_FAILURE();
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "Chunk size must be greater than 0. (Parameter 'chunkSize')");
        }
    }
}
