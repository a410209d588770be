/*
 * Builds the map's column of popup buttons and keeps the counts in their labels current. Build
 * creates the buttons from a table and stores the labels that carry a count; Refresh rewrites
 * those from the services. It runs at the end of Build, after a press has opened its popup, and
 * about once a second from Update, so changes made elsewhere show up too.
 */
#include "game/Map/MapMenu.h"

#include "game/Announce/AnnouncePopup.h"
#include "game/GiftBox/GiftBoxPopup.h"
#include "game/Mission/MissionPopup.h"
#include "game/OutGame/OutGameAssets.h"
#include "game/Settings/SettingsPopup.h"

#include "services/Announce/AnnounceService.h"
#include "services/GiftBox/GiftBoxService.h"
#include "services/Mission/MissionService.h"
#include "services/Time/GameClock.h"

#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

namespace Tessel
{

namespace
{
using Engine::UiFactory;

const Engine::Color MenuColor = Engine::Color::FromBytes(255, 250, 240);
constexpr Engine::Vector2 ButtonSize{220, 130};
constexpr float Bottom = 250;
constexpr float Spacing = 150;
constexpr float RefreshSeconds = 1;

// A count of 3 gives "ミッション 3"; zero gives the bare name.
std::string Label(const char* name, std::size_t count)
{
    return count > 0 ? fmt::format("{} {}", name, count) : name;
}
} // namespace

std::shared_ptr<MapMenu> MapMenu::Build(const std::shared_ptr<Engine::GameObject>& canvas)
{
    // The height covers four rows of Spacing, so adding a button to the table means raising this
    // factor as well.
    auto menu = UiFactory::Create("MapMenu", canvas, {1, 0}, {-40, Bottom}, {ButtonSize.x, Spacing * 4});
    auto view = menu->AddComponent<MapMenu>();
    // The count pointers lead to the view's own members, and null marks a button whose label never
    // changes.
    const struct
    {
        const char* name;
        const char* label;
        void (*open)();
        Engine::Ref<Engine::Text>* count;
    } buttons[] = {
        {"SettingsButton", "設定", [] { SettingsPopup::Show(); }, nullptr},
        {"AnnounceButton", "お知らせ", [] { AnnouncePopup::Show(); }, &view->_announce},
        {"GiftBoxButton", "プレゼント", [] { GiftBoxPopup::Show(); }, &view->_giftBox},
        {"MissionButton", "ミッション", [] { MissionPopup::Show(); }, &view->_mission},
    };
    float y = 0;
    for (const auto& each : buttons)
    {
        auto button = UiFactory::CreateButton(each.name, menu, {0.5f, 0}, {0, y}, ButtonSize, each.label,
                                              MenuColor, 36);
        // Copied because the table is gone once Build returns. The weak pointer avoids a cycle, as
        // the view holds the subscription, and lets the handler skip Refresh if the menu went away
        // while the popup opened.
        auto open = each.open;
        std::weak_ptr<MapMenu> weak = view;
        Engine::AddTo(button->OnClick().Subscribe(
                          [open, weak](const Engine::Unit&)
                          {
                              OutGameAssets::PlaySound(OutGameAssets::ButtonSound);
                              open();
                              if (auto self = weak.lock())
                              {
                                  self->Refresh();
                              }
                          }),
                      *view);
        if (each.count)
        {
            *each.count = button->GameObject()->GetComponentInChildren<Engine::Text>();
        }
        y += Spacing;
    }
    view->Refresh();
    return view;
}

void MapMenu::Refresh()
{
    // One time is used for all three counts, so they describe the same moment.
    const auto now = GameClock::GetNow();
    if (auto text = _mission.Get())
    {
        text->SetText(Label("ミッション", static_cast<std::size_t>(MissionService::ReceivableCount(now))));
    }
    if (auto text = _giftBox.Get())
    {
        text->SetText(Label("プレゼント", GiftBoxService::Count(now)));
    }
    if (auto text = _announce.Get())
    {
        text->SetText(Label("お知らせ", static_cast<std::size_t>(AnnounceService::UnreadCount(now))));
    }
}

void MapMenu::Update()
{
    _sinceRefresh += Engine::Time::DeltaTime();
    if (_sinceRefresh >= RefreshSeconds)
    {
        // Starts again from zero instead of carrying the excess, so a long frame causes one
        // refresh and not several in a row.
        _sinceRefresh = 0;
        Refresh();
    }
}

} // namespace Tessel
