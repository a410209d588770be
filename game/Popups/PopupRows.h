#pragma once

#include "engine/Math/Color.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/Button.h"
#include "game/Popups/PopupClick.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// The parts the game's popups are built of: a title, buttons whose press reaches the popup while
// it lives, and a list of rows (a text, and a button on the right) that is built again whenever
// what it shows changes. Main thread only.
struct PopupRows
{
    static inline const Engine::Color RowColor = Engine::Color::FromBytes(245, 235, 215);
    static inline const Engine::Color OffColor = Engine::Color::FromBytes(205, 205, 205);

    struct Row
    {
        std::string Text;
        // No button when empty.
        std::string ButtonName;
        std::string ButtonLabel;
        bool IsEnabled = true;
        std::function<void()> OnPress;
    };

    static void AddTitle(const std::shared_ptr<Engine::GameObject>& panel, const std::string& text);

    // A button on the panel whose press runs the action while the owner is alive.
    template <typename TOwner>
    static std::shared_ptr<Engine::Button>
    AddButton(const std::shared_ptr<Engine::GameObject>& parent, std::string name, std::string label,
              Engine::Vector2 anchor, Engine::Vector2 offset, Engine::Vector2 size, Engine::Color color,
              const std::shared_ptr<TOwner>& owner, void (TOwner::*press)())
    {
        auto button = MakeButton(parent, std::move(name), std::move(label), anchor, offset, size, color);
        OnClick(button, owner, press);
        return button;
    }

    // Replaces the rows under the area (an object of the panel) with these, from its top,
    // rowHeight apart; answers the new list object ("Rows").
    static std::shared_ptr<Engine::GameObject> Fill(const std::shared_ptr<Engine::GameObject>& area,
                                                    const std::vector<Row>& rows, float rowHeight);

private:
    static std::shared_ptr<Engine::Button> MakeButton(const std::shared_ptr<Engine::GameObject>& parent,
                                                      std::string name, std::string label,
                                                      Engine::Vector2 anchor, Engine::Vector2 offset,
                                                      Engine::Vector2 size, Engine::Color color);
};

} // namespace Tessel
