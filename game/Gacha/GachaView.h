#pragma once

#include "game/OutGame/BalanceHeader.h"

#include "data/MasterTables.h"
#include "services/Gacha/GachaPlayResultData.h"
#include "services/Gacha/GachaRate.h"

#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tessel
{

// The gacha screen: the open gachas of master data (tabs "GachaTabButton{gachaId}" in display
// order) under the balance header, the shown gacha's title, its rates (the normal draw, and the
// guaranteed draw when an option has one) and its play options — "GachaPlayButton" for the
// first, "GachaPlayButton2", "GachaPlayButton3" … for the others, each with its price and, for an
// option with a play limit, the plays left (an option without plays left cannot be pressed).
// A play goes through GachaService (which takes the price and keeps the limit); the results
// panel shows each drawn item ("GachaResult1" …) with its picture, rarity and name, new ones
// marked. A refusal says why: not enough coins offers the shop, not enough money says where it
// comes from, others (out of term, no plays left, a failed draw or payment) show a notice.
// "GachaBackButton" goes back to the map. One play at a time. Main thread only.
class GachaView final : public Engine::Component
{
public:
    static constexpr const char* PlaySound = "Audio/SE/se_gacha";

    // Builds the screen's canvas with the view into the active scene.
    static std::shared_ptr<GachaView> Build();

    // The gacha shown (0 when none is open).
    int GachaId() const { return _gachaId; }
    const std::vector<Gacha::GachaDetailEntity>& Options() const { return _options; }
    bool IsPlaying() const { return static_cast<bool>(_play); }
    // The items of the last play, as listed.
    const std::vector<std::string>& Results() const { return _results; }

    void ShowGacha(int gachaId);
    void PressPlay(std::size_t optionIndex);
    void PressBack();

    // The name of the play button of the option at the index.
    static std::string PlayButtonName(std::size_t optionIndex);
    // The rates as listed: "name  12.34%" per row.
    static std::string RateLines(const std::vector<GachaRate>& rates);

protected:
    void Update() override;

private:
    void BuildContent(const std::shared_ptr<Engine::GameObject>& canvas);
    void OnPlayed();
    void ShowResults(const std::vector<GachaReward>& rewards);
    void ShowRefusal(const GachaPlayResultData& result);

    std::vector<Gacha::GachaBaseEntity> _gachas;
    std::vector<Gacha::GachaDetailEntity> _options;
    int _gachaId = 0;
    // The price type of the option played last.
    ItemType _playedCostType = ItemType::None;
    std::vector<std::string> _results;
    std::unique_ptr<Engine::RunningTask<GachaPlayResultData>> _play;
    bool _isLeaving = false;
    Engine::Ref<Engine::GameObject> _canvas;
    Engine::Ref<Engine::GameObject> _panel;
    Engine::Ref<BalanceHeader> _header;
    Engine::Ref<Engine::GameObject> _resultPanel;
    Engine::Ref<Engine::GameObject> _resultCells;
    Engine::Ref<Engine::Text> _resultText;
    // The tab of each gacha, coloured as shown or not.
    std::vector<std::pair<int, Engine::Ref<Engine::Image>>> _tabs;
};

} // namespace Tessel
