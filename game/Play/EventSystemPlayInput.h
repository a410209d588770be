#pragma once

#include "game/Play/IPlayInput.h"

namespace Tessel
{

// Play input delivered straight to the engine's event system, as one pointer: for headless
// play and tests, where no window is there to queue events.
class EventSystemPlayInput final : public IPlayInput
{
public:
    void PointerDown(Engine::Vector2 position) override;
    void PointerMove(Engine::Vector2 position) override;
    void PointerUp(Engine::Vector2 position) override;
    void TypeText(const std::string& utf8) override;
};

} // namespace Tessel
