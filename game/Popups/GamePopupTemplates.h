#pragma once

namespace Tessel
{

// Registers the game's popup templates with the built-in resources of the current frame loop
// (under the "BuiltIn" root, where the game's resource provider finds them): the service-terms,
// message, help, data-migration, terms-text, out-of-hearts, login-bonus, mission, gift-box,
// announcement, settings, advertisement and debug-menu popups, built in code.
class GamePopupTemplates
{
public:
    static void Register();
};

} // namespace Tessel
