/*
 * Shows the help texts as one long text in a popup. Show opens the template, Entries picks the
 * texts from the cached data or the built-in list, and Setup joins them into the body.
 */
#include "game/Popups/HelpPopup.h"

#include "game/Popups/PopupFrame.h"

#include "data/DataModel.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

namespace Tessel
{

std::vector<HelpPopup::Entry> HelpPopup::Entries()
{
    std::vector<Entry> entries;
    for (const auto& help : DataModel::OutgameCacheInstance().Entities<HelpEntity>())
    {
        // A row is left out only when title and description are both empty; one with just a title
        // stays.
        if (!help.Title.empty() || !help.Desc.empty())
        {
            entries.push_back({help.Title, help.Desc});
        }
    }
    // The built-in list is a full replacement, not a supplement: a single usable row is enough to
    // keep all built-in entries out.
    return entries.empty() ? BuiltInEntries() : entries;
}

// The list is created on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::vector<HelpPopup::Entry>& HelpPopup::BuiltInEntries()
{
    static const std::vector<Entry> entries{
        {"あそびかた",
         "同じ種類のピースをなぞってつなげると消えます。手数がなくなる前に目標を達成しましょう。"},
        {"スペシャルピース", "たくさんつなげるとスペシャルピースができます。つなげて使うと広く消せます。"},
        {"ハート", "ステージを始めるとハートを1つ使います。ハートは時間がたつと回復します。"},
        {"ガチャ", "マップのガチャからキャラクターや家具を手に入れられます。"},
        {"データ引き継ぎ",
         "タイトルのデータ引き継ぎで発行したIDとパスワードを新しい端末で入力すると、データを引き継げます。"},
    };
    return entries;
}

std::shared_ptr<HelpPopup> HelpPopup::Show()
{
    auto popup = Open<HelpPopup>(TemplatePath);
    if (!popup)
    {
        return nullptr;
    }
    popup->Setup(Entries());
    return popup;
}

// Starts from an empty body, so a repeated call replaces the text. Entries beyond MaxEntries are
// dropped silently, and a blank line follows each entry.
void HelpPopup::Setup(const std::vector<Entry>& entries)
{
    _body.clear();
    for (std::size_t i = 0; i < entries.size() && i < MaxEntries; ++i)
    {
        _body += "■ " + entries[i].Title + "\n" + entries[i].Description + "\n\n";
    }
    if (auto text = _bodyText.Get())
    {
        text->SetText(_body);
    }
}

void HelpPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    using Engine::UiFactory;
    auto popup = root->AddComponent<HelpPopup>();
    auto panel = PopupFrame::Build(root, {960, 1500});
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -60}, {860, 100}), "ヘルプ", 60);
    // Aligned to the upper left so that the text starts at the top of its area however many
    // entries there are.
    popup->_bodyText = UiFactory::AddText(UiFactory::Create("Body", panel, {0.5f, 1}, {0, -180}, {860, 1100}),
                                          "", 34, Engine::TextAnchor::UpperLeft);
    auto close = UiFactory::CreateButton("HelpCloseButton", panel, {0.5f, 0}, {0, 60}, {380, 120}, "閉じる",
                                         PopupFrame::AgreeColor);
    // Held weakly so that the close button's handler does not keep its own popup alive.
    std::weak_ptr<HelpPopup> weak = popup;
    Engine::AddTo(close->OnClick().Subscribe(
                      [weak](const Engine::Unit&)
                      {
                          if (auto self = weak.lock())
                          {
                              self->PressClose();
                          }
                      }),
                  *popup);
}

} // namespace Tessel
