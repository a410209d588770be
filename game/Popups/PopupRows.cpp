/*
 * Builds titles, buttons and row lists for popups. Fill is meant to be called again whenever the
 * shown data changes: it drops the previous list and creates a new one from the given rows, so no
 * row object is reused. Buttons here and those of AddButton both go through MakeButton and share
 * its text size.
 */
#include "game/Popups/PopupRows.h"

#include "game/Popups/PopupFrame.h"

#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

using Engine::UiFactory;

void PopupRows::AddTitle(const std::shared_ptr<Engine::GameObject>& panel, const std::string& text)
{
    // Leaves 40 on each side: a panel 900 wide gets a title 820 wide. The panel needs a
    // RectTransform with its width in SizeDelta.
    const auto width = panel->GetComponent<Engine::RectTransform>()->SizeDelta().x - 80;
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -50}, {width, 100}), text, 56);
}

std::shared_ptr<Engine::Button> PopupRows::MakeButton(const std::shared_ptr<Engine::GameObject>& parent,
                                                      std::string name, std::string label,
                                                      Engine::Vector2 anchor, Engine::Vector2 offset,
                                                      Engine::Vector2 size, Engine::Color color)
{
    return UiFactory::CreateButton(std::move(name), parent, anchor, offset, size, std::move(label), color,
                                   38);
}

std::shared_ptr<Engine::GameObject> PopupRows::Fill(const std::shared_ptr<Engine::GameObject>& area,
                                                    const std::vector<Row>& rows, float rowHeight)
{
    for (const auto& child : area->Children())
    {
        // Only the old list is removed; other children of the area stay.
        if (child->Name() == "Rows")
        {
            // Gone from view (and from name lookups) at once; destroyed at the frame's end.
            child->SetActive(false);
            Engine::Destroy(child);
        }
    }
    const auto width = area->GetComponent<Engine::RectTransform>()->SizeDelta().x;
    auto list = UiFactory::CreateStretched("Rows", area);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        // With a rowHeight of 100 the rows start at 0, -100 and -200 and are 88 high, which leaves
        // a gap of 12.
        auto line = UiFactory::Create("Row", list, {0.5f, 1}, {0, -rowHeight * static_cast<float>(i)},
                                      {width, rowHeight - 12});
        UiFactory::AddImage(line, RowColor);
        // In an area 800 wide the text gets 520 beside a button (800 - 230 - 50) and 750 without
        // one.
        const float buttonWidth = row.ButtonName.empty() ? 0 : 230;
        UiFactory::AddText(
            UiFactory::Create("Text", line, {0, 0.5f}, {20, 0}, {width - buttonWidth - 50, rowHeight - 20}),
            row.Text, 32, Engine::TextAnchor::MiddleLeft);
        if (row.ButtonName.empty())
        {
            continue;
        }
        auto button =
            MakeButton(line, row.ButtonName, row.ButtonLabel, {1, 0.5f}, {-15, 0},
                       {buttonWidth, rowHeight - 40}, row.IsEnabled ? PopupFrame::AgreeColor : OffColor);
        button->SetInteractable(row.IsEnabled);
        if (row.OnPress)
        {
            // The handler copies the action, so the caller's rows may go once Fill returns. It
            // does not watch an owner as AddButton does, so the action must itself cope with what
            // it captures being gone.
            AddTo(button->OnClick().Subscribe([press = row.OnPress](const Engine::Unit&) { press(); }),
                  *button);
        }
    }
    return list;
}

} // namespace Tessel
