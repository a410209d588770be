#pragma once

namespace ATT
{

// Registers the consent library's templates in the built-in resources of the current frame
// loop: "Prefabs/AttManager" (an AttManager) and "Prefabs/AttPopupCanvas" (the popup canvas
// with the pre-permission, alert and for-denied popups, their "Show" and "Hide" animations and
// the for-denied video). Built in code; throws std::logic_error when they are registered
// already.
void RegisterAttTemplates();

} // namespace ATT
