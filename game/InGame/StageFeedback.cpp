/*
 * Turns changes of the board into short-lived texts and sparks, and keeps a cooldown badge on the
 * boss. LateUpdate drives it all by polling: it compares the field's idle state and the leaving
 * pieces with what it remembered from the last frame, and spawns an effect for what is new. Spawn
 * converts screen positions to canvas units and adds to one effect list, which the end of
 * LateUpdate moves, fades and empties. An effect thus takes its first step in the frame it was
 * spawned.
 */
#include "game/InGame/StageFeedback.h"

#include "game/InGame/BoardView.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Piece/IBossPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/View/FieldPieceView.h"
#include "puzzle/Vocabulary/ChainType.h"

#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Tessel
{

namespace
{
const Engine::Color ScoreColor = Engine::Color::FromBytes(255, 255, 255);
const Engine::Color CalloutColor = Engine::Color::FromBytes(255, 214, 60);
// The canvas's reference width (GameCanvas scales the base screen).
constexpr float CanvasWidth = 1080;

// The animations that throw sparks besides the floating score.
bool IsBlast(FieldPieceAnim anim)
{
    return anim == FieldPieceAnim::Get3x3 || anim == FieldPieceAnim::Get5x5 ||
           anim == FieldPieceAnim::GetWithRainbow;
}
} // namespace

StageFeedback::StageFeedback(const std::shared_ptr<BoardView>& board) : _board(board)
{
}

// A named chain type wins over the length: a Good chain longer than LongChain still reads "いいね！".
// For other types the length decides, and an empty string means no callout.
std::string StageFeedback::CalloutOf(int chainLength, int chainType)
{
    switch (static_cast<ChainType>(chainType))
    {
    case ChainType::Excellent:
        return "さいこう！";
    case ChainType::Great:
        return "すごい！";
    case ChainType::Good:
        return "いいね！";
    default:
        return chainLength >= LongChain ? "ロングチェーン！" : "";
    }
}

int StageFeedback::FloatingScoreCount() const
{
    return static_cast<int>(
        std::count_if(_effects.begin(), _effects.end(), [](const Effect& e) { return e.kind == Effect::Kind::Score; }));
}

int StageFeedback::SparkCount() const
{
    return static_cast<int>(
        std::count_if(_effects.begin(), _effects.end(), [](const Effect& e) { return e.kind == Effect::Kind::Spark; }));
}

std::string StageFeedback::BossCoolDownText() const
{
    // The badge is hidden rather than destroyed when the boss goes, so its mere existence does not
    // mean that a boss is shown.
    if (!_bossBadge || !_bossBadge->ActiveSelf())
    {
        return {};
    }
    return _bossBadge->GetComponentInChildren<Engine::Text>()->GetText();
}

void StageFeedback::ShowBossCoolDown()
{
    auto board = _board.Get();
    const IBossPiecePresenter* boss = nullptr;
    std::optional<FieldCell> anchor;
    ForEachPiece(board->Field().Lines(),
                 [&](FieldCell cell, const FieldPiecePtr& piece)
                 {
                     // Once a boss is found the rest of the pieces are skipped, so the badge
                     // follows the first one visited, and that cell becomes the anchor.
                     if (!boss && TesselInGameUtility::IsBossPiece(piece->Type()))
                     {
                         boss = GetPieceFacet<IBossPiecePresenter>(piece);
                         anchor = cell;
                     }
                 });
    if (!boss || !anchor)
    {
        if (_bossBadge)
        {
            _bossBadge->SetActive(false);
        }
        return;
    }
    // Created when a boss first appears and reused from then on; later frames just move it and
    // change its text.
    if (!_bossBadge)
    {
        _bossBadge = Engine::UiFactory::Create("BossCoolDown", GameObject(), {0, 0}, {0, 0}, {120, 64});
        _bossBadge->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        Engine::UiFactory::AddImage(_bossBadge, Engine::Color{0.15f, 0.1f, 0.2f, 0.85f})->SetRaycastTarget(false);
        Engine::UiFactory::AddText(Engine::UiFactory::CreateStretched("Text", _bossBadge), "", 40,
                                   Engine::TextAnchor::MiddleCenter, Engine::Color::White())
            ->SetRaycastTarget(false);
    }
    _bossBadge->SetActive(true);
    // Over the top right of the 2 x 2 boss.
    const auto topRight = board->CellScreenPosition({anchor->first + 1, anchor->second + 1});
    _bossBadge->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(ToCanvas(topRight));
    _bossBadge->GetComponentInChildren<Engine::Text>()->SetText(fmt::format("あと{}", boss->CoolDown()));
}

Engine::Vector2 StageFeedback::ToCanvas(Engine::Vector2 screen) const
{
    const auto rect = Engine::ScreenRectOf(*GameObject());
    // On a canvas 540 pixels wide a pixel is 2 units, so a point 270 pixels from the left edge
    // lands at 540. A width of 0 falls back to 1 to avoid dividing by zero. The same factor serves
    // both axes.
    const float unitsPerPixel = rect.width > 0 ? CanvasWidth / rect.width : 1;
    return {(screen.x - rect.x) * unitsPerPixel, (screen.y - rect.y) * unitsPerPixel};
}

void StageFeedback::Spawn(Effect::Kind kind, const std::string& text, Engine::Vector2 screen, Engine::Vector2 velocity,
                          Engine::Color color, int fontSize, Engine::Vector2 size)
{
    // Indexed by the kind's number, so the names must stay in the order of the enum.
    static const char* names[] = {"FloatingScore", "Callout", "Spark"};
    // The last two values are the frame counter and the lifetime; the lifetime is filled in below
    // and must not stay 0, as the fade divides by it.
    Effect effect{kind, nullptr, ToCanvas(screen), velocity, color, 0, 0};
    effect.object = Engine::UiFactory::Create(names[static_cast<int>(kind)], GameObject(), {0, 0}, effect.position, size);
    effect.object->GetComponent<Engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    if (kind == Effect::Kind::Spark)
    {
        Engine::UiFactory::AddImage(effect.object, color)->SetRaycastTarget(false);
        effect.frames = SparkFrames;
    }
    else
    {
        Engine::UiFactory::AddText(effect.object, text, fontSize, Engine::TextAnchor::MiddleCenter, color)
            ->SetRaycastTarget(false);
        effect.frames = kind == Effect::Kind::Score ? FloatFrames : CalloutFrames;
    }
    _effects.push_back(std::move(effect));
}

void StageFeedback::LateUpdate()
{
    auto board = _board.Get();
    if (!board)
    {
        return;
    }
    const auto& field = board->Field();
    // A release: the chain drawn until now is the move's chain.
    if (!field.PieceStack().empty())
    {
        _chainLength = field.PieceStack().size();
    }
    const bool isIdle = field.IsIdle();
    // True for the one frame in which the field returns to idle, which gives a move at most one
    // callout.
    if (isIdle && !_wasIdle)
    {
        const auto callout = CalloutOf(static_cast<int>(_chainLength), static_cast<int>(field.LastChainType()));
        if (!callout.empty())
        {
            const auto rect = Engine::ScreenRectOf(*board->GameObject());
            Spawn(Effect::Kind::Callout, callout, {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.55f}, {0, 1.2f},
                  CalloutColor, 110, {900, 160});
            _lastCallout = callout;
        }
        // Cleared so that the next return to idle without a drawn chain does not reuse this
        // length.
        _chainLength = 0;
    }
    _wasIdle = isIdle;

    ShowBossCoolDown();
    auto leaving = board->LeavingPieces();
    // Forgets pieces that are no longer leaving. The list holds bare addresses, which are compared
    // but not followed; a stale one could match a new piece placed at the same address and swallow
    // its effects.
    std::erase_if(_seen, [&](const IFieldPiecePresenter* piece)
                  { return std::none_of(leaving.begin(), leaving.end(), [piece](const auto& p) { return p.get() == piece; }); });
    for (const auto& piece : leaving)
    {
        // A piece stays in the leaving list over several frames, so without this check its score
        // and sparks would be spawned again in each of them.
        if (std::find(_seen.begin(), _seen.end(), piece.get()) != _seen.end())
        {
            continue;
        }
        _seen.push_back(piece.get());
        const auto& view = piece->View();
        const auto at = board->PieceScreenPosition(view);
        if (view.ShownScore() > 0)
        {
            Spawn(Effect::Kind::Score, fmt::format("+{}", view.ShownScore()), at, {0, 2.2f}, ScoreColor, 40, {200, 60});
        }
        if (IsBlast(view.CurrentAnim()))
        {
            const auto color = BoardSprites::FallbackColor(view.Skin());
            for (int i = 0; i < 6; ++i)
            {
                // Evenly round the piece, turned a little each time.
                _sparkSeed = _sparkSeed * 1103515245u + 12345u;
                // 1.047 is about a sixth of a full turn, so i picks one of six sectors and the
                // seed adds 0 to 0.99 of a sector. With i = 2 and a remainder of 50 the angle is
                // 2.5 * 1.047, about 2.62 radians. The seed advances per spark, so the gaps
                // differ.
                const float angle = (static_cast<float>(i) + static_cast<float>(_sparkSeed % 100) / 100.0f) * 1.047f;
                Spawn(Effect::Kind::Spark, "", at, {std::cos(angle) * 7, std::sin(angle) * 7}, color, 0, {18, 18});
            }
        }
    }

    for (auto& effect : _effects)
    {
        ++effect.frame;
        effect.position = effect.position + effect.velocity;
        if (effect.kind == Effect::Kind::Spark)
        {
            // Sparks slow down and are pulled downwards: a velocity of (7, 7) becomes (6.44, 6.14)
            // after one frame. Texts keep their speed.
            effect.velocity = {effect.velocity.x * 0.92f, effect.velocity.y * 0.92f - 0.3f};
        }
        effect.object->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(effect.position);
        const float fade = 1 - static_cast<float>(effect.frame) / static_cast<float>(effect.frames);
        auto color = effect.color;
        // The factor 1.5 with the clamp keeps an effect fully opaque for the first third of its
        // life. With a lifetime of 60 frames, alpha is 1 up to frame 20, 0.5 at frame 40 and 0 at
        // frame 60.
        color.a = std::clamp(fade * 1.5f, 0.0f, 1.0f);
        if (auto* graphic = effect.object->GetComponent<Engine::Graphic>().get())
        {
            graphic->SetColor(color);
        }
    }
    // Runs after the movement loop, so the object is destroyed together with its entry and no
    // later frame touches it.
    std::erase_if(_effects,
                  [](Effect& effect)
                  {
                      if (effect.frame < effect.frames)
                      {
                          return false;
                      }
                      Engine::Destroy(effect.object);
                      return true;
                  });
}

} // namespace Tessel
