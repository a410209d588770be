/*
 * Passes each play input call straight on to the engine's event system within the same call, with
 * no queue or state of its own.
 */
#include "game/Play/EventSystemPlayInput.h"

#include "engine/UI/EventSystem.h"

namespace Tessel
{

namespace
{
// Down, move and up must share this id to count as one press.
constexpr int PlayPointer = 0;
}

void EventSystemPlayInput::PointerDown(Engine::Vector2 position)
{
    Engine::EventSystem::PointerDown(PlayPointer, position);
}

void EventSystemPlayInput::PointerMove(Engine::Vector2 position)
{
    Engine::EventSystem::PointerMove(PlayPointer, position);
}

void EventSystemPlayInput::PointerUp(Engine::Vector2 position)
{
    Engine::EventSystem::PointerUp(PlayPointer, position);
}

void EventSystemPlayInput::TypeText(const std::string& utf8)
{
    Engine::EventSystem::TextInput(utf8);
}

} // namespace Tessel
