#pragma once

namespace Tessel
{

// Whether the developer tools (the debug menu and its button) are shown. A development build
// (every build type but Release: TESSEL_DEVELOPMENT_BUILD) shows them unless the setting
// "debug.menu" is false; a release build never does, whatever the settings say.
class DebugTools
{
public:
    static bool IsDevelopmentBuild();
    static bool IsEnabled();

    // At launch: keeps the recent log for the menu and problem reports (every build) and, when
    // enabled, puts the menu's button over every screen.
    static void Launch();
};

} // namespace Tessel
